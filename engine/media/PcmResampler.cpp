/*
 * Turns decoded audio frames into the engine's PCM, appended to the caller's buffer. Convert
 * compares each frame with the input the converter was last set up for and calls Configure when it
 * differs, so a stream may change format midway. The converter carries samples over between calls,
 * so frames must come in order.
 */
#include "engine/media/PcmResampler.h"

#include "engine/media/PcmFormat.h"

namespace engine::media {

bool PcmResampler::Configure(const AVFrame& frame, std::string& error) {
  AVChannelLayout in{};
  if (frame.ch_layout.order == AV_CHANNEL_ORDER_UNSPEC ||
      !av_channel_layout_check(&frame.ch_layout))
    av_channel_layout_default(&in, frame.ch_layout.nb_channels);
  else
    av_channel_layout_copy(&in, &frame.ch_layout);
  if (in.nb_channels <= 0 || frame.sample_rate <= 0) {
    av_channel_layout_uninit(&in);
    error = "audio without channels or sample rate";
    return false;
  }
  AVChannelLayout stereo{};
  av_channel_layout_default(&stereo, kChannels);
  SwrContext* raw = nullptr;
  int result =
      swr_alloc_set_opts2(&raw, &stereo, AV_SAMPLE_FMT_S16, kSampleRate, &in,
                          static_cast<AVSampleFormat>(frame.format), frame.sample_rate, 0, nullptr);
  // Owned before the result is checked, so the failure return below frees it.
  SwrContextPtr swr(raw);
  if (result >= 0 && in.nb_channels == 1) {
    // Left to itself the converter spreads mono at -3 dB; a mono effect should sound as loud
    // as it was recorded, on both sides.
    const double fullBothSides[2] = {1.0, 1.0};
    // swr_init builds the mixing from this matrix, so it has to be set first.
    result = swr_set_matrix(swr.get(), fullBothSides, 1);
  }
  if (result >= 0) result = swr_init(swr.get());
  av_channel_layout_uninit(&stereo);
  if (result < 0) {
    av_channel_layout_uninit(&in);
    error = "cannot convert its audio: " + FfmpegErrorText(result);
    return false;
  }
  // Members change only once everything has succeeded: a failure leaves the earlier converter and
  // its recorded input as they were.
  swr_ = std::move(swr);
  inFormat_ = frame.format;
  inRate_ = frame.sample_rate;
  av_channel_layout_uninit(&inLayout_);
  // Takes over the layout's storage, so `in` is not released here.
  inLayout_ = in;
  return true;
}

bool PcmResampler::Convert(const AVFrame* frame, std::vector<std::int16_t>& out,
                           std::string& error) {
  if (frame) {
    const bool sameInput = swr_ && frame->format == inFormat_ && frame->sample_rate == inRate_ &&
                           frame->ch_layout.nb_channels == inLayout_.nb_channels;
    if (!sameInput && !Configure(*frame, error)) return false;
  } else if (!swr_) {
    return true;
  }
  const int inSamples = frame ? frame->nb_samples : 0;
  // An upper bound that counts samples still buffered in the converter; the surplus is cut off
  // below. With 1000 frames reserved and 940 produced, `out` grows by 1880 values.
  const int capacity = swr_get_out_samples(swr_.get(), inSamples);
  if (capacity <= 0) return true;
  const std::size_t start = out.size();
  out.resize(start + static_cast<std::size_t>(capacity) * kChannels);
  auto* target = reinterpret_cast<std::uint8_t*>(out.data() + start);
  const int produced = swr_convert(
      swr_.get(), &target, capacity,
      frame ? const_cast<const std::uint8_t**>(frame->extended_data) : nullptr, inSamples);
  if (produced < 0) {
    out.resize(start);
    error = "audio conversion failed: " + FfmpegErrorText(produced);
    return false;
  }
  out.resize(start + static_cast<std::size_t>(produced) * kChannels);
  return true;
}

}  // namespace engine::media
