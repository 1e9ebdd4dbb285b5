#include "vane/ProgramOutput.h"

#include <ostream>
#include <stdexcept>

#include "core/FileReplacement.h"

namespace vane::cli {

void ReplaceFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
  core::WriteWholeFile(file, bytes);
}

void WriteToStream(std::ostream& out, std::string_view bytes) {
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.flush();
  if (!out) throw std::runtime_error("Unable to write to standard output");
}

}  // namespace vane::cli
