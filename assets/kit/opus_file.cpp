// Ogg Opus written with libopus's own encoder, for tests of the sounds a
// user brings: the kit's programs write Vorbis and WAV.
#include <opus/opus_multistream.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "kit/ogg_packets.h"
#include "kit/sound.h"

namespace assets {

namespace {

struct EncoderDeleter {
  void operator()(OpusMSEncoder* e) const { opus_multistream_encoder_destroy(e); }
};

}  // namespace

void WriteOpus(const std::filesystem::path& path, const Sound& s, int bitrate) {
  if (s.channels < 1 || s.channels > 8 || s.samples.size() % static_cast<size_t>(s.channels) != 0)
    throw std::invalid_argument("Opus needs 1 to 8 whole channels");
  // Family 0 is one stream of one or two channels; family 1 the surround
  // layouts of up to 8.
  const int family = s.channels > 2 ? 1 : 0;
  int streams = 0, coupled = 0, error = 0;
  unsigned char mapping[8] = {};
  std::unique_ptr<OpusMSEncoder, EncoderDeleter> encoder(opus_multistream_surround_encoder_create(
      s.rate, s.channels, family, &streams, &coupled, mapping, OPUS_APPLICATION_AUDIO, &error));
  if (!encoder || error != OPUS_OK) throw std::invalid_argument("Opus cannot encode this format");
  opus_multistream_encoder_ctl(encoder.get(), OPUS_SET_BITRATE(bitrate));
  opus_int32 lookahead = 0;
  opus_multistream_encoder_ctl(encoder.get(), OPUS_GET_LOOKAHEAD(&lookahead));
  const int scale = 48000 / s.rate;  // granule positions count 48 kHz samples
  const int preSkip = lookahead * scale;

  ogg_stream_state stream;
  ogg_stream_init(&stream, 0x5eed);
  std::string out;
  PacketIn(stream, OpusHeadPacket(s.channels, preSkip, static_cast<uint32_t>(s.rate), family ? mapping : nullptr, streams, coupled),
           0, 0, false);
  TakePages(stream, out, true);
  PacketIn(stream, OpusTagsPacket(), 1, 0, false);
  TakePages(stream, out, true);

  // 20 ms frames; the last padded with silence, the encoder's delay flushed
  // after the sound.
  const size_t frame = static_cast<size_t>(s.rate / 50);
  const size_t frames = s.Frames();
  const size_t total = frames + static_cast<size_t>(lookahead);
  const size_t channels = static_cast<size_t>(s.channels);
  std::vector<float> pcm(frame * channels);
  std::string packet(4000 * 8, '\0');
  long number = 2;
  for (size_t at = 0; at < total; at += frame) {
    std::fill(pcm.begin(), pcm.end(), 0.0f);
    if (at < frames)
      std::copy_n(s.samples.begin() + static_cast<std::ptrdiff_t>(at * channels), std::min(frame, frames - at) * channels,
                  pcm.begin());
    const int n = opus_multistream_encode_float(encoder.get(), pcm.data(), static_cast<int>(frame),
                                                reinterpret_cast<unsigned char*>(packet.data()),
                                                static_cast<opus_int32>(packet.size()));
    if (n < 0) throw std::runtime_error("Opus cannot encode this sound");
    const bool last = at + frame >= total;
    // The last packet's granule position ends the sound where it ends.
    const int64_t end = last ? static_cast<int64_t>(frames) : static_cast<int64_t>(at + frame);
    PacketIn(stream, packet.substr(0, static_cast<size_t>(n)), number++, end * scale + preSkip, last);
    TakePages(stream, out, false);
  }
  TakePages(stream, out, true);
  ogg_stream_clear(&stream);
  std::ofstream file(path, std::ios::binary);
  if (!(file << out)) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace assets
