#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/media/FfmpegHandles.h"

namespace engine::media {

// An opened media file with its streams probed. Shared by the clip loader and the video decoder.
class FfmpegInput {
 public:
  struct Decoder {
    int streamIndex = -1;
    AVStream* stream = nullptr;
    CodecContextPtr codec;
  };

  // nullptr and the reason in `error` when the file is missing or not a media file.
  static std::unique_ptr<FfmpegInput> Open(const std::filesystem::path& path, std::string& error);

  // Opens the decoder of the best stream of `type` (preferring one related to `relatedStream`).
  // `threads` 0 lets FFmpeg choose.
  bool OpenDecoder(AVMediaType type, int threads, int relatedStream, Decoder& out,
                   std::string& error) const;

  AVFormatContext* format() const { return format_.get(); }

 private:
  explicit FfmpegInput(FormatContextPtr format) : format_(std::move(format)) {}
  FormatContextPtr format_;
};

}  // namespace engine::media
