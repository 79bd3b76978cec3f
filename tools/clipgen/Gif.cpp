/*
 * Builds an animated GIF in memory and writes it to disk in one go. The constructor emits the
 * header, palette and loop block, each AddFrame appends one LZW-compressed image, and Save writes
 * the bytes followed by the end marker. Bytes are appended in file order, so frames play in the
 * order they are added. The marker isn't stored in the buffer, so saving doesn't close it to
 * further frames.
 */
#include "Gif.h"

#include <cstdio>
#include <unordered_map>

namespace clipgen {

namespace {

/// Packs variable-width codes least significant bit first into 255-byte sub-blocks.
class CodeWriter {
 public:
  explicit CodeWriter(std::vector<uint8_t>& out) : out_(out) {}
  // Fewer than 8 bits stay pending between calls, so codes of up to 12 bits fit in acc_. Writing
  // 256 and then 5 at 9 bits emits 0x00 and 0x0B and leaves 2 bits waiting.
  void Write(uint32_t code, int bits) {
    acc_ |= code << used_;
    used_ += bits;
    while (used_ >= 8) {
      Byte(static_cast<uint8_t>(acc_ & 0xff));
      acc_ >>= 8;
      used_ -= 8;
    }
  }
  void Finish() {
    if (used_ > 0) Byte(static_cast<uint8_t>(acc_ & 0xff));
    acc_ = 0;
    used_ = 0;
    Flush();
    out_.push_back(0);  // block terminator
  }

 private:
  void Byte(uint8_t b) {
    block_.push_back(b);
    if (block_.size() == 255) Flush();
  }
  void Flush() {
    // A block of length 0 would be read as the terminator and end the image data early.
    if (block_.empty()) return;
    out_.push_back(static_cast<uint8_t>(block_.size()));
    out_.insert(out_.end(), block_.begin(), block_.end());
    block_.clear();
  }
  std::vector<uint8_t>& out_;
  std::vector<uint8_t> block_;
  uint32_t acc_ = 0;
  int used_ = 0;
};

void Lzw(const std::vector<uint8_t>& pixels, std::vector<uint8_t>& out) {
  constexpr int kMinCodeSize = 8;
  constexpr uint32_t kClear = 1u << kMinCodeSize, kEnd = kClear + 1;
  out.push_back(kMinCodeSize);
  CodeWriter w(out);
  std::unordered_map<uint32_t, uint32_t> dict;
  dict.reserve(8192);
  int codeSize = kMinCodeSize + 1;
  uint32_t maxCode = kEnd;
  w.Write(kClear, codeSize);
  uint32_t prefix = pixels.empty() ? 0 : pixels[0];
  for (size_t i = 1; i < pixels.size(); ++i) {
    // Codes stay below 4096, so prefix and pixel share the key without overlap. For pixels 7, 7, 7
    // the pair (7, 7) becomes code 258, and the output is 7, 258.
    const uint32_t key = (prefix << 8) | pixels[i];
    const auto found = dict.find(key);
    if (found != dict.end()) {
      prefix = found->second;
      continue;
    }
    w.Write(prefix, codeSize);
    dict.emplace(key, ++maxCode);
    // Code 512 is the first to need 10 bits, so the width grows as soon as it is assigned.
    if (maxCode >= (1u << codeSize)) ++codeSize;
    // GIF codes end at 12 bits, so a full table is cleared and learning starts again at 9 bits.
    if (maxCode == 4095) {
      w.Write(kClear, codeSize > 12 ? 12 : codeSize);
      dict.clear();
      codeSize = kMinCodeSize + 1;
      maxCode = kEnd;
    }
    prefix = pixels[i];
  }
  w.Write(prefix, codeSize);
  w.Write(kClear, codeSize);
  w.Write(kEnd, kMinCodeSize + 1);
  w.Finish();
}

}  // namespace

GifWriter::GifWriter(int width, int height, std::vector<Rgb> palette) : width_(width), height_(height) {
  // The header declares 256 colours, so a shorter palette is padded with black; otherwise the
  // blocks after it would be read as colours.
  palette.resize(256, Rgb{0, 0, 0});
  for (char c : std::string("GIF89a")) Put(static_cast<uint8_t>(c));
  Put16(width);
  Put16(height);
  Put(0xF7);  // global colour table of 256 entries, 8 bits per primary
  Put(0);     // background colour
  Put(0);     // square pixels
  for (const Rgb& c : palette) {
    Put(c.r);
    Put(c.g);
    Put(c.b);
  }
  // Loop forever.
  Put(0x21);
  Put(0xFF);
  Put(11);
  for (char c : std::string("NETSCAPE2.0")) Put(static_cast<uint8_t>(c));
  Put(3);
  Put(1);
  Put16(0);
  Put(0);
}

// `indices` must hold width_ * height_ entries, row by row, to match the size declared here.
void GifWriter::AddFrame(const std::vector<uint8_t>& indices, int delayCentiseconds) {
  Put(0x21);  // graphic control: no transparency, frame replaces the last one
  Put(0xF9);
  Put(4);
  Put(0x04);
  Put16(delayCentiseconds);
  Put(0);
  Put(0);
  Put(0x2C);  // image descriptor: the whole screen, no local palette
  Put16(0);
  Put16(0);
  Put16(width_);
  Put16(height_);
  Put(0);
  Lzw(indices, bytes_);
}

bool GifWriter::Save(const std::string& path) const {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    std::fprintf(stderr, "clipgen: cannot write %s\n", path.c_str());
    return false;
  }
  const bool ok = std::fwrite(bytes_.data(), 1, bytes_.size(), f) == bytes_.size() && std::fputc(0x3B, f) != EOF;
  // Closing can still fail while buffered data is flushed, so its result counts too; the file is
  // closed even after a short write.
  const bool closed = std::fclose(f) == 0;
  if (!ok || !closed) {
    std::fprintf(stderr, "clipgen: short write to %s\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace clipgen
