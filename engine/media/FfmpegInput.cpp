#include "engine/media/FfmpegInput.h"

namespace engine::media {

std::unique_ptr<FfmpegInput> FfmpegInput::Open(const std::filesystem::path& path,
                                               std::string& error) {
  // FFmpeg would print its own lines for every bad file; ours already carry the reason.
  av_log_set_level(AV_LOG_QUIET);

  // "file:" and the whitelist keep a resource path from ever being read as another protocol,
  // and stop container formats from pulling in other files or URLs.
  AVDictionary* options = nullptr;
  av_dict_set(&options, "protocol_whitelist", "file", 0);
  const std::string url = "file:" + path.string();
  AVFormatContext* raw = nullptr;
  int result = avformat_open_input(&raw, url.c_str(), nullptr, &options);
  av_dict_free(&options);
  if (result < 0) {
    error = FfmpegErrorText(result);
    return nullptr;
  }
  FormatContextPtr format(raw);
  result = avformat_find_stream_info(format.get(), nullptr);
  if (result < 0) {
    error = FfmpegErrorText(result);
    return nullptr;
  }
  return std::unique_ptr<FfmpegInput>(new FfmpegInput(std::move(format)));
}

bool FfmpegInput::OpenDecoder(AVMediaType type, int threads, int relatedStream, Decoder& out,
                              std::string& error) const {
  const char* kind = av_get_media_type_string(type);
  const AVCodec* codec = nullptr;
  const int index = av_find_best_stream(format_.get(), type, -1, relatedStream, &codec, 0);
  if (index < 0) {
    error = index == AVERROR_DECODER_NOT_FOUND ? std::string("no decoder for its ") + kind
                                               : std::string("no ") + kind + " stream";
    return false;
  }
  AVStream* stream = format_->streams[index];
  CodecContextPtr context(avcodec_alloc_context3(codec));
  if (!context) {
    error = "out of memory";
    return false;
  }
  int result = avcodec_parameters_to_context(context.get(), stream->codecpar);
  if (result >= 0) {
    context->pkt_timebase = stream->time_base;
    context->thread_count = threads;
    result = avcodec_open2(context.get(), codec, nullptr);
  }
  if (result < 0) {
    error = std::string("cannot open its ") + kind + " decoder: " + FfmpegErrorText(result);
    return false;
  }
  out.streamIndex = index;
  out.stream = stream;
  out.codec = std::move(context);
  return true;
}

}  // namespace engine::media
