/*
 * Gives each FFmpeg type a deleter that calls its own release function, so a unique_ptr frees it
 * on every way out, and turns FFmpeg error codes into text.
 */
#pragma once
// Owning handles for FFmpeg objects. Only media sources include this: FFmpeg stays out of the
// headers the rest of the engine sees.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <memory>
#include <string>

namespace engine::media {

struct FormatContextDeleter {
  // Takes the address of the parameter because FFmpeg nulls the pointer it is given; here that is
  // only the deleter's copy.
  void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
struct CodecContextDeleter {
  void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameDeleter {
  void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketDeleter {
  void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct SwrDeleter {
  void operator()(SwrContext* s) const { swr_free(&s); }
};
struct SwsDeleter {
  // Unlike the others, this call takes the pointer itself.
  void operator()(SwsContext* s) const { sws_freeContext(s); }
};

using FormatContextPtr = std::unique_ptr<AVFormatContext, FormatContextDeleter>;
using CodecContextPtr = std::unique_ptr<AVCodecContext, CodecContextDeleter>;
using FramePtr = std::unique_ptr<AVFrame, FrameDeleter>;
using PacketPtr = std::unique_ptr<AVPacket, PacketDeleter>;
using SwrContextPtr = std::unique_ptr<SwrContext, SwrDeleter>;
using SwsContextPtr = std::unique_ptr<SwsContext, SwsDeleter>;

inline std::string FfmpegErrorText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  // The result can be ignored: for an unknown code av_strerror still writes a generic message.
  av_strerror(code, text, sizeof text);
  return text;
}

}  // namespace engine::media
