#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/media/FfmpegHandles.h"

namespace engine::media {

// Converts decoded audio frames of any layout, format and rate to the engine's PCM format.
class PcmResampler {
 public:
  PcmResampler() = default;
  PcmResampler(const PcmResampler&) = delete;
  PcmResampler& operator=(const PcmResampler&) = delete;
  ~PcmResampler() { av_channel_layout_uninit(&inLayout_); }

  // Appends the converted samples of `frame` to `out`; a null frame drains what the converter
  // still holds. False with the reason in `error` when the frame's format cannot be converted.
  bool Convert(const AVFrame* frame, std::vector<std::int16_t>& out, std::string& error);

 private:
  bool Configure(const AVFrame& frame, std::string& error);

  SwrContextPtr swr_;
  int inFormat_ = -1;
  int inRate_ = 0;
  AVChannelLayout inLayout_{};
};

}  // namespace engine::media
