#include "engine/media/AudioClip.h"

#include "engine/media/FfmpegInput.h"
#include "engine/media/MediaLog.h"
#include "engine/media/PcmFormat.h"
#include "engine/media/PcmResampler.h"

namespace engine::media {
namespace {

// Longer than any sound a scene plays; refuses to fill memory with a mislabelled file.
constexpr double kMaxSeconds = 15 * 60;

// Decodes the whole audio stream; false with the reason when not a single sample came out.
bool DecodeAll(const std::filesystem::path& path, std::vector<std::int16_t>& samples,
               std::string& error) {
  auto input = FfmpegInput::Open(path, error);
  if (!input) return false;
  FfmpegInput::Decoder decoder;
  if (!input->OpenDecoder(AVMEDIA_TYPE_AUDIO, 1, -1, decoder, error)) return false;

  PacketPtr packet(av_packet_alloc());
  FramePtr frame(av_frame_alloc());
  if (!packet || !frame) {
    error = "out of memory";
    return false;
  }
  PcmResampler resampler;
  const std::size_t maxSamples = static_cast<std::size_t>(kMaxSeconds * kSampleRate) * kChannels;
  std::string decodeError;

  // Pulls every frame the decoder has ready; false when conversion fails or the sound is too long.
  auto drain = [&]() {
    while (avcodec_receive_frame(decoder.codec.get(), frame.get()) >= 0) {
      const bool converted = resampler.Convert(frame.get(), samples, error);
      av_frame_unref(frame.get());
      if (!converted) return false;
      if (samples.size() > maxSamples) {
        error = "longer than " + std::to_string(static_cast<int>(kMaxSeconds)) + " seconds";
        return false;
      }
    }
    return true;
  };

  for (;;) {
    const int read = av_read_frame(input->format(), packet.get());
    if (read < 0) {
      if (read != AVERROR_EOF) decodeError = FfmpegErrorText(read);
      break;
    }
    if (packet->stream_index == decoder.streamIndex) {
      const int sent = avcodec_send_packet(decoder.codec.get(), packet.get());
      // A damaged packet loses its few milliseconds; the rest of the sound still plays.
      if (sent < 0 && sent != AVERROR(EAGAIN)) decodeError = FfmpegErrorText(sent);
    }
    av_packet_unref(packet.get());
    if (!drain()) return false;
  }
  avcodec_send_packet(decoder.codec.get(), nullptr);
  if (!drain() || !resampler.Convert(nullptr, samples, error)) return false;
  if (samples.empty()) {
    error = decodeError.empty() ? "no sound in it" : decodeError;
    return false;
  }
  return true;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> interleaved,
                     std::filesystem::path path)
    : name_(std::move(name)), path_(std::move(path)), samples_(std::move(interleaved)) {
  samples_.resize(samples_.size() - samples_.size() % kChannels);
}

namespace {

std::shared_ptr<const AudioClip> Decoded(const std::filesystem::path& path, std::string& error) {
  std::vector<std::int16_t> samples;
  if (!DecodeAll(path, samples, error)) return nullptr;
  samples.shrink_to_fit();
  return std::make_shared<const AudioClip>(path.stem().string(), std::move(samples), path);
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::Load(const std::filesystem::path& path) {
  std::string error;
  auto clip = Decoded(path, error);
  if (!clip) LogError("Cannot load audio clip '" + path.string() + "': " + error);
  return clip;
}

std::shared_ptr<const AudioClip> AudioClip::TryLoad(const std::filesystem::path& path) {
  std::string error;
  return Decoded(path, error);
}

std::int64_t AudioClip::frames() const {
  return static_cast<std::int64_t>(samples_.size() / kChannels);
}

double AudioClip::length() const {
  return FramesToSeconds(frames());
}

}  // namespace engine::media
