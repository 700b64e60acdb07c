/*
 * Opens the Vorbis and Opus file libraries by name and fills a DecoderLibrary with their
 * functions, done once through FindOnce.
 */
#include "platform/backend/decoder_library.h"

#include "platform/backend/loaded_library.h"

namespace plat::backend {
namespace {

bool Find(DecoderLibrary& f, std::string* why) {
  LoadedLibrary vorbis("libvorbisfile.so.3");
  LoadedLibrary opus("libopusfile.so.0");
  // The chain stops at the first missing symbol, leaving later pointers unset. Either library
  // failing fails the whole set, and the Vorbis library's reason is reported before the Opus
  // library's.
  const bool ok = vorbis.Find("ov_open_callbacks", f.OvOpenCallbacks) && vorbis.Find("ov_clear", f.OvClear) &&
                  vorbis.Find("ov_info", f.OvInfo) && vorbis.Find("ov_read", f.OvRead) &&
                  vorbis.Find("ov_pcm_seek", f.OvPcmSeek) && vorbis.Find("ov_streams", f.OvStreams) &&
                  opus.Find("op_open_callbacks", f.OpOpenCallbacks) && opus.Find("op_free", f.OpFree) &&
                  opus.Find("op_head", f.OpHead) && opus.Find("op_read", f.OpRead) &&
                  opus.Find("op_pcm_seek", f.OpPcmSeek);
  *why = !vorbis.Why().empty() ? vorbis.Why() : opus.Why();
  return ok;
}

}  // namespace

const DecoderLibrary* LoadDecoderLibrary(std::string* why) { return FindOnce<DecoderLibrary>(Find, why); }

}  // namespace plat::backend
