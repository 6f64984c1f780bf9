#include "engine/media/VideoDecoder.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <limits>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <vector>

#include "engine/media/FfmpegInput.h"
#include "engine/media/MediaLog.h"
#include "engine/media/PcmFormat.h"
#include "engine/media/PcmResampler.h"
#include "engine/media/VideoClock.h"

namespace engine::media {
namespace {

// Sound decoded ahead of the clock. Generous against badly interleaved files, small in memory.
constexpr std::int64_t kAudioAheadFrames = 2LL * kSampleRate;
// A soundtrack whose timestamps jump further than this follows the timestamps again.
constexpr std::int64_t kAudioResyncFrames = kSampleRate / 10;
constexpr int kMaxSide = 8192;
// The decoder looks for room in its queue this often instead of being woken: a wake-up sent by
// the main thread lets the scheduler run the decoder on the main thread's core, stalling its
// frame for as long as a picture takes to convert (measured: half a millisecond at 720p).
constexpr auto kRoomPoll = std::chrono::milliseconds(2);
// Full chroma interpolation: without it a scaled grey picks up a tint. (Accurate rounding
// would cost five times the conversion time for no visible gain.)
constexpr int kScaleFlags = SWS_BILINEAR | SWS_FULL_CHR_H_INT;

double Seconds(std::int64_t value, AVRational base) {
  return value * av_q2d(base);
}

int SwsColorspace(AVColorSpace space) {
  switch (space) {
    case AVCOL_SPC_BT709:
      return SWS_CS_ITU709;
    case AVCOL_SPC_BT2020_NCL:
    case AVCOL_SPC_BT2020_CL:
      return SWS_CS_BT2020;
    default:
      return SWS_CS_ITU601;
  }
}

}  // namespace

struct VideoDecoder::Impl {
  // Set while opening, read-only afterwards.
  std::unique_ptr<FfmpegInput> input;
  FfmpegInput::Decoder video;
  FfmpegInput::Decoder audio;
  std::shared_ptr<AudioStream> sink;
  int width = 0;
  int height = 0;
  double start = 0.0;  // the picture's first timestamp: time 0 of the clip
  double duration = 0.0;
  double frameInterval = 1.0 / 30;
  std::size_t capacity = 6;

  // Decoder thread only.
  SwsContextPtr sws;
  SwsContext* swsConfigured = nullptr;
  int swsColorspace = -1;
  int swsRange = -1;
  PcmResampler resampler;
  std::vector<std::int16_t> pcm;
  std::int64_t audioNext = std::numeric_limits<std::int64_t>::min();
  std::uint64_t decoded = 0;
  double lastPts = -1.0;

  // Shared, under `mutex`.
  mutable std::mutex mutex;
  std::condition_variable room;     // the decoder waits for space (polled, see kRoomPoll)
  std::condition_variable arrived;  // WaitForFrameAt waits for pictures and state changes
  std::deque<VideoFrame> queue;
  std::vector<std::vector<std::uint8_t>> pool;  // spare pixel buffers, so frames don't allocate
  std::string error;
  std::atomic<State> state{State::Decoding};
  std::atomic<double> requested{-std::numeric_limits<double>::infinity()};
  std::atomic<bool> stalledOnAudio{false};

  // Main thread only.
  std::optional<VideoFrame> current;

  std::jthread thread;  // last: stops first

  bool Open(const std::filesystem::path& path, const Options& options, std::string& reason);
  void Run(std::stop_token stop);
  bool DecodeVideo(const AVPacket* packet, AVFrame* frame, const std::stop_token& stop);
  bool DecodeAudio(const AVPacket* packet, AVFrame* frame, const std::stop_token& stop);
  bool PushPicture(const AVFrame& frame, double pts, const std::stop_token& stop);
  bool PushSound(const AVFrame* frame, const std::stop_token& stop);
  void Fail(std::string reason);
  void Finish();
  bool TakeDue(double time);  // under mutex
};

bool VideoDecoder::Impl::Open(const std::filesystem::path& path, const Options& options,
                              std::string& reason) {
  input = FfmpegInput::Open(path, reason);
  if (!input) return false;
  const int threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u));
  if (!input->OpenDecoder(AVMEDIA_TYPE_VIDEO, threads, -1, video, reason)) return false;
  if (options.audio) {
    std::string ignored;  // a silent film is fine
    if (input->OpenDecoder(AVMEDIA_TYPE_AUDIO, 1, video.streamIndex, audio, ignored))
      sink = options.audio;
  }

  const AVCodecContext& codec = *video.codec;
  if (codec.width <= 0 || codec.height <= 0) {
    reason = "its picture has no size";
    return false;
  }
  width = options.width;
  height = options.height;
  if (width <= 0 && height <= 0) {
    width = codec.width;
    height = codec.height;
  } else if (width <= 0) {
    width = std::max(1, static_cast<int>(std::lround(1.0 * height * codec.width / codec.height)));
  } else if (height <= 0) {
    height = std::max(1, static_cast<int>(std::lround(1.0 * width * codec.height / codec.width)));
  }
  if (width > kMaxSide || height > kMaxSide) {
    reason = "asked for a picture larger than " + std::to_string(kMaxSide) + " pixels";
    return false;
  }

  const AVFormatContext& format = *input->format();
  const double formatStart =
      format.start_time != AV_NOPTS_VALUE ? Seconds(format.start_time, AV_TIME_BASE_Q) : 0.0;
  start = video.stream->start_time != AV_NOPTS_VALUE
              ? Seconds(video.stream->start_time, video.stream->time_base)
              : formatStart;
  if (format.duration != AV_NOPTS_VALUE && format.duration > 0)
    duration = formatStart + Seconds(format.duration, AV_TIME_BASE_Q) - start;
  else if (video.stream->duration != AV_NOPTS_VALUE && video.stream->duration > 0)
    duration = Seconds(video.stream->duration, video.stream->time_base);
  duration = std::max(0.0, duration);
  const AVRational rate = av_guess_frame_rate(input->format(), video.stream, nullptr);
  if (rate.num > 0 && rate.den > 0) frameInterval = av_q2d(av_inv_q(rate));
  capacity = static_cast<std::size_t>(std::max(1, options.queueFrames));
  return true;
}

void VideoDecoder::Impl::Fail(std::string reason) {
  {
    std::lock_guard lock(mutex);
    error = std::move(reason);
    state = State::Failed;
  }
  if (sink) sink->MarkEnded();
  arrived.notify_all();
}

void VideoDecoder::Impl::Finish() {
  {
    std::lock_guard lock(mutex);
    state = State::Finished;
  }
  if (sink) sink->MarkEnded();
  arrived.notify_all();
}

bool VideoDecoder::Impl::PushPicture(const AVFrame& frame, double pts,
                                     const std::stop_token& stop) {
  std::vector<std::uint8_t> pixels;
  {
    std::lock_guard lock(mutex);
    if (!pool.empty()) {
      pixels = std::move(pool.back());
      pool.pop_back();
    }
  }
  pixels.resize(static_cast<std::size_t>(width) * height * 4);

  sws.reset(sws_getCachedContext(sws.release(), frame.width, frame.height,
                                 static_cast<AVPixelFormat>(frame.format), width, height,
                                 AV_PIX_FMT_RGBA, kScaleFlags, nullptr, nullptr, nullptr));
  if (!sws) {
    Fail("cannot convert its pictures");
    return false;
  }
  const int colorspace = SwsColorspace(frame.colorspace);
  const int range = frame.color_range == AVCOL_RANGE_JPEG ? 1 : 0;
  if (sws.get() != swsConfigured || colorspace != swsColorspace || range != swsRange) {
    const int* coefficients = sws_getCoefficients(colorspace);
    sws_setColorspaceDetails(sws.get(), coefficients, range, sws_getCoefficients(SWS_CS_DEFAULT), 1,
                             0, 1 << 16, 1 << 16);
    swsConfigured = sws.get();
    swsColorspace = colorspace;
    swsRange = range;
  }
  std::uint8_t* planes[4] = {pixels.data(), nullptr, nullptr, nullptr};
  const int pitches[4] = {width * 4, 0, 0, 0};
  sws_scale(sws.get(), frame.data, frame.linesize, 0, frame.height, planes, pitches);

  VideoFrame picture;
  picture.pts = pts;
  picture.index = decoded;
  picture.width = width;
  picture.height = height;
  picture.rgba = std::move(pixels);
  std::unique_lock lock(mutex);
  while (queue.size() >= capacity) {
    if (stop.stop_requested()) return false;
    room.wait_for(lock, kRoomPoll);
  }
  queue.push_back(std::move(picture));
  lock.unlock();
  arrived.notify_all();  // costs nothing unless WaitForFrameAt is waiting
  return true;
}

bool VideoDecoder::Impl::DecodeVideo(const AVPacket* packet, AVFrame* frame,
                                     const std::stop_token& stop) {
  // A damaged packet costs a picture or two, not the clip.
  avcodec_send_packet(video.codec.get(), packet);
  while (avcodec_receive_frame(video.codec.get(), frame) >= 0) {
    double pts = frame->best_effort_timestamp != AV_NOPTS_VALUE
                     ? Seconds(frame->best_effort_timestamp, video.stream->time_base) - start
                     : lastPts + frameInterval;
    lastPts = pts;
    ++decoded;
    // When decoding lags, a picture whose successor is already due is never shown: skip the
    // conversion, the costly part, and catch up.
    const bool overdue = pts + frameInterval + VideoClock::kTolerance <= requested.load();
    const bool pushed = overdue || PushPicture(*frame, pts, stop);
    av_frame_unref(frame);
    if (!pushed) return false;
  }
  return true;
}

bool VideoDecoder::Impl::PushSound(const AVFrame* frame, const std::stop_token& stop) {
  pcm.clear();
  std::string reason;
  if (!resampler.Convert(frame, pcm, reason)) return true;  // the picture goes on without it
  if (pcm.empty()) return true;
  if (frame && frame->best_effort_timestamp != AV_NOPTS_VALUE) {
    const std::int64_t stamped =
        SecondsToFrames(Seconds(frame->best_effort_timestamp, audio.stream->time_base) - start);
    if (audioNext == std::numeric_limits<std::int64_t>::min() ||
        std::abs(stamped - audioNext) > kAudioResyncFrames)
      audioNext = stamped;
  }
  if (audioNext == std::numeric_limits<std::int64_t>::min()) audioNext = 0;
  while (!sink->WaitForRoom(kAudioAheadFrames, std::chrono::milliseconds(20))) {
    if (stop.stop_requested()) return false;
    if (!stalledOnAudio.exchange(true)) arrived.notify_all();
  }
  stalledOnAudio = false;
  sink->Write(audioNext, pcm);
  audioNext += static_cast<std::int64_t>(pcm.size() / kChannels);
  return true;
}

bool VideoDecoder::Impl::DecodeAudio(const AVPacket* packet, AVFrame* frame,
                                     const std::stop_token& stop) {
  avcodec_send_packet(audio.codec.get(), packet);
  while (avcodec_receive_frame(audio.codec.get(), frame) >= 0) {
    const bool pushed = PushSound(frame, stop);
    av_frame_unref(frame);
    if (!pushed) return false;
  }
  return !packet ? PushSound(nullptr, stop) : true;
}

void VideoDecoder::Impl::Run(std::stop_token stop) {
  PacketPtr packet(av_packet_alloc());
  FramePtr frame(av_frame_alloc());
  if (!packet || !frame) return Fail("out of memory");
  std::string readError;
  while (!stop.stop_requested()) {
    const int read = av_read_frame(input->format(), packet.get());
    if (read < 0) {
      if (read != AVERROR_EOF) readError = FfmpegErrorText(read);
      break;
    }
    bool going = true;
    if (packet->stream_index == video.streamIndex)
      going = DecodeVideo(packet.get(), frame.get(), stop);
    else if (sink && packet->stream_index == audio.streamIndex)
      going = DecodeAudio(packet.get(), frame.get(), stop);
    av_packet_unref(packet.get());
    if (!going) return;
  }
  if (stop.stop_requested()) return;
  if (!DecodeVideo(nullptr, frame.get(), stop)) return;
  if (sink && !DecodeAudio(nullptr, frame.get(), stop)) return;
  // A file cut short plays what it holds; one that never gave a picture cannot be played.
  if (decoded == 0) return Fail(readError.empty() ? "no picture could be decoded" : readError);
  Finish();
}

bool VideoDecoder::Impl::TakeDue(double time) {
  bool took = false;
  while (!queue.empty() && queue.front().pts <= time + VideoClock::kTolerance) {
    if (current && pool.size() < capacity + 2) pool.push_back(std::move(current->rgba));
    current = std::move(queue.front());
    queue.pop_front();
    took = true;
  }
  return took;
}

VideoDecoder::VideoDecoder(const std::filesystem::path& path, Options options)
    : impl_(std::make_unique<Impl>()) {
  std::string reason;
  if (!impl_->Open(path, options, reason)) {
    impl_->error = reason;
    impl_->state = State::Failed;
    impl_->input.reset();
    if (options.audio) options.audio->MarkEnded();
    LogError("Cannot play video '" + path.string() + "': " + reason);
    return;
  }
  impl_->thread = std::jthread([impl = impl_.get()](std::stop_token stop) { impl->Run(stop); });
}

VideoDecoder::~VideoDecoder() {
  Stop();
}

void VideoDecoder::Stop() {
  if (!impl_->thread.joinable()) return;
  impl_->thread.request_stop();
  impl_->room.notify_all();
  impl_->thread.join();
}

const VideoFrame* VideoDecoder::FrameAt(double time) {
  impl_->requested = time;
  {
    std::lock_guard lock(impl_->mutex);
    impl_->TakeDue(time);
  }
  return Current();
}

bool VideoDecoder::WaitForFrameAt(double time, std::chrono::milliseconds timeout) {
  impl_->requested = time;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::unique_lock lock(impl_->mutex);
  for (;;) {
    if (impl_->TakeDue(time)) impl_->room.notify_all();  // this thread waits anyway
    // The frame after it is queued, or none will come: the frame for `time` is settled.
    if (!impl_->queue.empty() || impl_->state != State::Decoding || !impl_->thread.joinable())
      return true;
    // Waiting for sound room that only the clock can make would never end.
    if (impl_->stalledOnAudio) return false;
    if (impl_->arrived.wait_until(lock, deadline) == std::cv_status::timeout) return false;
  }
}

const VideoFrame* VideoDecoder::Current() const {
  return impl_->current ? &*impl_->current : nullptr;
}

VideoDecoder::State VideoDecoder::state() const {
  return impl_->state;
}

std::string VideoDecoder::Error() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->error;
}

bool VideoDecoder::Eof() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->state == State::Finished && impl_->queue.empty();
}

double VideoDecoder::duration() const {
  return impl_->duration;
}
double VideoDecoder::frameRate() const {
  return 1.0 / impl_->frameInterval;
}
int VideoDecoder::width() const {
  return impl_->width;
}
int VideoDecoder::height() const {
  return impl_->height;
}
bool VideoDecoder::hasAudio() const {
  return impl_->sink != nullptr;
}

}  // namespace engine::media
