/*
 * Appends lines to a file while tracking its size in memory, so the rotation test needs no file
 * system call. Opening sets that size and repairs a torn end; rotating closes, renames and opens
 * again. Reading is separate and works on any path, not on the open stream.
 */
#include "platform/services/JsonLinesFile.h"

#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace qv {

JsonLinesFile::JsonLinesFile(std::filesystem::path file, std::uintmax_t rotateBytes)
    : file_(std::move(file)), rotateBytes_(rotateBytes) {
  openForAppend();
}

void JsonLinesFile::openForAppend() {
  std::error_code error;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), error);
  out_.reset(std::fopen(file_.c_str(), "ab"));
  if (!out_) {
    // The flag is shared with append(), so opening and writing together log one failure per
    // object.
    if (!failureLogged_) log("jsonl: cannot open ", file_.string(), " (", std::strerror(errno), "); lines are dropped");
    failureLogged_ = true;
    return;
  }
  const auto size = std::filesystem::file_size(file_, error);
  size_ = error ? 0 : size;
  // A torn line left by a kill must not swallow the next one.
  if (size_ > 0) {
    std::ifstream in(file_, std::ios::binary);
    in.seekg(-1, std::ios::end);
    if (in.get() != '\n') {
      std::fputc('\n', out_.get());
      ++size_;
    }
  }
}

void JsonLinesFile::rotate() {
  // The stream is closed first so that nothing more goes to the file under its old name.
  out_.reset();
  std::filesystem::path older = file_;
  older += ".1";
  std::error_code error;
  std::filesystem::rename(file_, older, error);
  if (error) log("jsonl: cannot rotate ", file_.string(), " (", error.message(), ")");
  // openForAppend() measures again: if the rename failed, the size comes back from the old file
  // and appending goes on there.
  size_ = 0;
  openForAppend();
}

void JsonLinesFile::append(std::string_view line) {
  // With a limit of 100 and 90 bytes held, a 9-byte line fits (90 + 9 + 1 = 100) and a 10-byte one
  // rotates. An empty file takes a line of any length, since rotating it would gain nothing.
  if (out_ && size_ > 0 && size_ + line.size() + 1 > rotateBytes_) rotate();
  if (!out_) return;
  const bool written = std::fwrite(line.data(), 1, line.size(), out_.get()) == line.size() &&
                       std::fputc('\n', out_.get()) != EOF && std::fflush(out_.get()) == 0;
  if (!written && !failureLogged_) {
    log("jsonl: cannot write to ", file_.string(), " (", std::strerror(errno), "); lines are dropped");
    failureLogged_ = true;
  }
  if (written) size_ += line.size() + 1;
}

std::vector<std::string> JsonLinesFile::readLines(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (in.eof()) break;  // no newline after it: torn by a kill
    if (!line.empty() && nlohmann::json::accept(line)) lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace qv
