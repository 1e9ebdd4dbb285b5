#include "vane/ProgramOutput.h"

#include <ostream>
#include <stdexcept>

namespace vane::cli {
namespace {

void CheckStream(const std::ostream& out) {
  if (!out) throw std::runtime_error("Unable to write to standard output");
}

}  // namespace

ProgramOutput::ProgramOutput(const std::optional<std::filesystem::path>& file, std::ostream& out)
    : out_(out) {
  if (file) file_.emplace(*file);
}

void ProgramOutput::Write(std::string_view block) {
  if (file_) {
    file_->Write(block);
    return;
  }
  out_.write(block.data(), static_cast<std::streamsize>(block.size()));
  CheckStream(out_);
}

void ProgramOutput::Finish() {
  if (file_) {
    file_->Commit();
    return;
  }
  out_.flush();
  CheckStream(out_);
}

}  // namespace vane::cli
