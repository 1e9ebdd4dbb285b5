#pragma once
// The characters of a listing, one growable buffer that lines are written into in place.
//
// Appends check the room once and copy, with no call into the string library: a motion line of
// a few words is written for little more than its digits. Numbers go in through the overloads
// of AppendFixedText and AppendGeneralText below, which write their digits straight into it.
// The buffer remembers the fixed texts it wrote last: the complete circles of a long listing
// repeat the same words line after line (the same I and J, the same step in Z), and a number
// among the last few different ones is copied instead of being worked out again.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string_view>
#include <utility>

#include "core/text/NumberText.h"

namespace vane::core {

class TextBuffer {
 public:
  TextBuffer() = default;
  TextBuffer(const TextBuffer& other) { append(other.View()); }
  TextBuffer& operator=(const TextBuffer& other) {
    if (this != &other) {
      clear();
      append(other.View());
    }
    return *this;
  }
  TextBuffer(TextBuffer&& other) noexcept
      : data_(std::move(other.data_)),
        size_(std::exchange(other.size_, 0)),
        capacity_(std::exchange(other.capacity_, 0)) {}
  TextBuffer& operator=(TextBuffer&& other) noexcept {
    data_ = std::move(other.data_);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
    return *this;
  }
  ~TextBuffer() = default;

  void append(std::string_view text) {
    if (text.empty()) return;  // an empty view may have no data to copy from
    std::memcpy(Room(text.size()), text.data(), text.size());
    size_ += text.size();
  }
  TextBuffer& operator+=(std::string_view text) {
    append(text);
    return *this;
  }
  TextBuffer& operator+=(char c) {
    *Room(1) = c;
    ++size_;
    return *this;
  }

  /// Where at least `count` more characters can be written; Commit then says where they end.
  [[nodiscard]] char* Room(std::size_t count) {
    if (capacity_ - size_ < count) Grow(count);
    return data_.get() + size_;
  }
  /// Takes the characters written from Room() up to `end` into the text.
  void Commit(const char* end) { size_ = static_cast<std::size_t>(end - data_.get()); }

  /// FixedText(value, decimals, {separator}) appended, from the recent numbers when it is there.
  void AppendFixed(double value, int decimals, char separator) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    char* const out = Room(kMaxNumberTextLength);
    ++clock_;
    RecentNumber* leastRecent = recent_.data();
    for (RecentNumber& recent : recent_) {
      if (recent.bits == bits && recent.decimals == decimals && recent.separator == separator) {
        recent.used = clock_;
        std::memcpy(out, recent.text.data(), kMaxNumberTextLength);
        size_ += recent.length;
        return;
      }
      if (recent.used < leastRecent->used) leastRecent = &recent;
    }
    char* const end = WriteFixedText(out, value, decimals, NumberFormat{separator});
    const auto length = static_cast<std::size_t>(end - out);
    std::memcpy(leastRecent->text.data(), out, length);
    leastRecent->bits = bits;
    leastRecent->decimals = decimals;
    leastRecent->separator = separator;
    leastRecent->length = static_cast<std::uint8_t>(length);
    leastRecent->used = clock_;
    size_ += length;
  }

  /// Empties the text and keeps the room, so the next listing of the same length allocates
  /// nothing.
  void clear() { size_ = 0; }
  /// Drops the characters from `size` on (a smaller size than the text's).
  void Truncate(std::size_t size) {
    if (size < size_) size_ = size;
  }
  [[nodiscard]] std::size_t size() const { return size_; }
  [[nodiscard]] bool empty() const { return size_ == 0; }
  [[nodiscard]] std::string_view View() const { return {data_.get(), size_}; }

 private:
  void Grow(std::size_t count) {
    std::size_t capacity = capacity_ < kFirstCapacity ? kFirstCapacity : capacity_ * 2;
    while (capacity - size_ < count) capacity *= 2;
    auto data = std::make_unique_for_overwrite<char[]>(capacity);
    if (size_ > 0) std::memcpy(data.get(), data_.get(), size_);
    data_ = std::move(data);
    capacity_ = capacity;
  }

  static constexpr std::size_t kFirstCapacity = 4096;
  // The numbers remembered: the five words of an arc and a few more.
  static constexpr std::size_t kRecentNumbers = 8;

  // A fixed text written before; `decimals` of an empty one matches no request.
  struct RecentNumber {
    std::uint64_t bits = 0;
    int decimals = std::numeric_limits<int>::min();
    char separator = 0;
    std::uint8_t length = 0;
    std::uint32_t used = 0;  // the clock when it was last written or copied
    std::array<char, kMaxNumberTextLength> text{};
  };

  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
  std::array<RecentNumber, kRecentNumbers> recent_{};
  std::uint32_t clock_ = 0;  // counts the numbers appended; the least recent one makes room
};

/// FixedText and GeneralText appended to a listing's text.
inline void AppendFixedText(TextBuffer& text, double value, int decimals,
                            NumberFormat format = {}) {
  text.AppendFixed(value, decimals, format.decimalSeparator);
}
inline void AppendGeneralText(TextBuffer& text, double value, NumberFormat format = {}) {
  text.Commit(WriteGeneralText(text.Room(kMaxNumberTextLength), value, format));
}

}  // namespace vane::core
