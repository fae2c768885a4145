// Pictures embedded in particle files (textureImageData: base64 of a gzip'd or plain PNG),
// loaded as the engine loads them when a particle system is made. The first byte says what the
// rest is: 0 the base64 text as it stands; 1 picture bytes, which the target gzips and encodes
// (so the fuzzer reaches the decoder behind gzip's checksum); 2 picture bytes, encoded plain.
#include <zlib.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Particles.h"
#include "engine/Texture.h"

namespace {

std::string base64(const std::vector<uint8_t>& in) {
    static constexpr char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < in.size(); i += 3) {
        uint32_t bits = uint32_t(in[i]) << 16;
        if (i + 1 < in.size()) bits |= uint32_t(in[i + 1]) << 8;
        if (i + 2 < in.size()) bits |= in[i + 2];
        out += kDigits[(bits >> 18) & 63];
        out += kDigits[(bits >> 12) & 63];
        out += i + 1 < in.size() ? kDigits[(bits >> 6) & 63] : '=';
        out += i + 2 < in.size() ? kDigits[bits & 63] : '=';
    }
    return out;
}

std::vector<uint8_t> gzip(const uint8_t* data, size_t size) {
    z_stream zs{};
    if (deflateInit2(&zs, Z_BEST_SPEED, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        return {};
    }
    std::vector<uint8_t> out(deflateBound(&zs, uLong(size)) + 32);
    zs.next_in = const_cast<Bytef*>(data);
    zs.avail_in = uInt(size);
    zs.next_out = out.data();
    zs.avail_out = uInt(out.size());
    const int ret = deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return ret == Z_STREAM_END ? out : std::vector<uint8_t>{};
}

// No file of this name exists: the embedded picture is what loads, under this name.
constexpr const char kTextureName[] = "fuzz_particle_picture.png";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogEcho(false);  // every unreadable picture is logged
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::Director director;
    if (size < 2) return 0;
    engine::ParticleConfig config;
    config.maxParticles = 1;
    config.textureFileName = kTextureName;
    switch (data[0] % 3) {
        case 0:
            config.textureImageData.assign(reinterpret_cast<const char*>(data + 1), size - 1);
            break;
        case 1:
            config.textureImageData = base64(gzip(data + 1, size - 1));
            break;
        default:
            config.textureImageData = base64(std::vector<uint8_t>(data + 1, data + size));
            break;
    }
    if (config.textureImageData.empty()) return 0;
    { auto system = engine::ParticleSystem::createWithConfig(std::move(config), "fuzz"); }
    engine::TextureCache& cache = director.textureCache();
    if (engine::Texture* t = cache.find(kTextureName)) cache.release(t);
    return 0;
}
