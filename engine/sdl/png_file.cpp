#include "engine/sdl/png_file.h"

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

namespace engine::sdl {

namespace {
constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}
uint32_t Get32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  Put32(out, static_cast<uint32_t>(data.size()));
  size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  Put32(out, static_cast<uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

int Paeth(int a, int b, int c) {
  int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return pa <= pb && pa <= pc ? a : (pb <= pc ? b : c);
}

// Filters one row (bpp bytes a pixel) with filter type `f`; `prev` is the unfiltered row above or null.
void FilterRow(int f, const uint8_t* row, const uint8_t* prev, size_t n, int bpp, uint8_t* out) {
  for (size_t i = 0; i < n; ++i) {
    int a = i >= static_cast<size_t>(bpp) ? row[i - bpp] : 0;
    int b = prev ? prev[i] : 0;
    int c = prev && i >= static_cast<size_t>(bpp) ? prev[i - bpp] : 0;
    int pred = f == 1 ? a : f == 2 ? b : f == 3 ? (a + b) / 2 : f == 4 ? Paeth(a, b, c) : 0;
    out[i] = static_cast<uint8_t>(row[i] - pred);
  }
}

bool Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}
std::nullopt_t Bad(std::string* error, std::string why) {
  Fail(error, std::move(why));
  return std::nullopt;
}
}  // namespace

bool WritePng(const std::string& path, const Pixmap& image, std::string* error) {
  if (image.empty()) return Fail(error, "empty image");
  const int w = image.width(), h = image.height();
  const size_t stride = static_cast<size_t>(w) * 4;
  std::vector<uint8_t> raw;
  raw.reserve((stride + 1) * h);
  std::vector<uint8_t> trial(stride), best(stride);
  const uint8_t* pixels = reinterpret_cast<const uint8_t*>(image.data());
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = pixels + stride * y;
    const uint8_t* prev = y > 0 ? row - stride : nullptr;
    // The usual heuristic: the filter whose output has the smallest sum of signed magnitudes.
    long bestScore = -1;
    int bestFilter = 0;
    for (int f = 0; f < 5; ++f) {
      FilterRow(f, row, prev, stride, 4, trial.data());
      long score = 0;
      for (uint8_t v : trial) score += v < 128 ? v : 256 - v;
      if (bestScore < 0 || score < bestScore) {
        bestScore = score;
        bestFilter = f;
        best.swap(trial);
      }
    }
    raw.push_back(static_cast<uint8_t>(bestFilter));
    raw.insert(raw.end(), best.begin(), best.end());
  }
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK)
    return Fail(error, "compression failed");
  packed.resize(packedSize);

  std::vector<uint8_t> file(kSignature, kSignature + 8);
  std::vector<uint8_t> header;
  Put32(header, static_cast<uint32_t>(w));
  Put32(header, static_cast<uint32_t>(h));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace
  Chunk(file, "IHDR", header);
  Chunk(file, "IDAT", packed);
  Chunk(file, "IEND", {});
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return Fail(error, "cannot open " + path + " for writing");
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  if (!out) return Fail(error, "cannot write " + path);
  return true;
}

std::optional<Pixmap> ReadPng(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Bad(error, "cannot open " + path);
  std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (file.size() < 8 || std::memcmp(file.data(), kSignature, 8) != 0) return Bad(error, "not a PNG");
  uint32_t w = 0, h = 0;
  int channels = 0;
  std::vector<uint8_t> packed;
  for (size_t at = 8; at + 12 <= file.size();) {
    uint32_t len = Get32(&file[at]);
    if (at + 12 + len > file.size()) return Bad(error, "truncated chunk");
    const uint8_t* type = &file[at + 4];
    const uint8_t* data = &file[at + 8];
    if (std::memcmp(type, "IHDR", 4) == 0 && len >= 13) {
      w = Get32(data);
      h = Get32(data + 4);
      if (data[8] != 8 || (data[9] != 6 && data[9] != 2) || data[12] != 0)
        return Bad(error, "unsupported PNG format");
      channels = data[9] == 6 ? 4 : 3;
    } else if (std::memcmp(type, "IDAT", 4) == 0) {
      packed.insert(packed.end(), data, data + len);
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      break;
    }
    at += 12 + len;
  }
  if (!channels || w == 0 || h == 0 || w > 16384 || h > 16384) return Bad(error, "bad header");
  const size_t stride = static_cast<size_t>(w) * channels;
  std::vector<uint8_t> raw((stride + 1) * h);
  uLongf rawSize = static_cast<uLongf>(raw.size());
  if (uncompress(raw.data(), &rawSize, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
      rawSize != raw.size())
    return Bad(error, "bad image data");
  std::vector<uint8_t> rows(stride * h);
  for (uint32_t y = 0; y < h; ++y) {
    int f = raw[y * (stride + 1)];
    if (f > 4) return Bad(error, "bad filter");
    const uint8_t* src = &raw[y * (stride + 1) + 1];
    uint8_t* row = &rows[y * stride];
    const uint8_t* prev = y > 0 ? row - stride : nullptr;
    for (size_t i = 0; i < stride; ++i) {
      int a = i >= static_cast<size_t>(channels) ? row[i - channels] : 0;
      int b = prev ? prev[i] : 0;
      int c = prev && i >= static_cast<size_t>(channels) ? prev[i - channels] : 0;
      int pred = f == 1 ? a : f == 2 ? b : f == 3 ? (a + b) / 2 : f == 4 ? Paeth(a, b, c) : 0;
      row[i] = static_cast<uint8_t>(src[i] + pred);
    }
  }
  Pixmap image(static_cast<int>(w), static_cast<int>(h));
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < w; ++x) {
      const uint8_t* p = &rows[y * stride + x * channels];
      image.at(static_cast<int>(x), static_cast<int>(y)) = {p[0], p[1], p[2],
                                                            channels == 4 ? p[3] : uint8_t{255}};
    }
  return image;
}

}  // namespace engine::sdl
