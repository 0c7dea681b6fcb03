/*
 * Wraps nettle's MD5, DES-CBC, Base64 and ChaCha20-Poly1305 in functions over strings and views.
 * Refused input comes back as nullopt, or as the empty text from seal; the one explicit throw is
 * in randomBytes, and seal lets it through. seal draws a nonce, encrypts, appends the tag and
 * encodes the result, and open walks the same layout backwards through base64Decode. The only
 * state kept between calls is the per-thread key schedule in desCbcEncrypt.
 */
#include "platform/crypto/Crypto.h"

#include <nettle/base64.h>
#include <nettle/cbc.h>
#include <nettle/chacha-poly1305.h>
#include <nettle/des.h>
#include <nettle/md5.h>
#include <nettle/memops.h>
#include <sys/random.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace crypto {

namespace {

const std::uint8_t* bytes(std::string_view s) { return reinterpret_cast<const std::uint8_t*>(s.data()); }
std::uint8_t* bytes(std::string& s) { return reinterpret_cast<std::uint8_t*>(s.data()); }

// The version marker of sealed values; it is also bound into the tag, so a value cannot be
// passed off under another version.
constexpr std::string_view kSealPrefix = "v1:";

}  // namespace

// An empty second part adds nothing to the digest, so both overloads share one path.
std::string md5Hex(std::string_view data) { return md5Hex(data, {}); }

// The parts are hashed as one stream with no separator: "ab" and "c" give the same digest as "a"
// and "bc".
std::string md5Hex(std::string_view data, std::string_view more) {
    md5_ctx ctx;
    md5_init(&ctx);
    md5_update(&ctx, data.size(), bytes(data));
    md5_update(&ctx, more.size(), bytes(more));
    std::uint8_t digest[MD5_DIGEST_SIZE];
    md5_digest(&ctx, sizeof digest, digest);
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(2 * sizeof digest);
    for (std::uint8_t b : digest) {
        // High half first, so the byte 0x4F becomes "4F".
        out.push_back(hex[b >> 4]);
        out.push_back(hex[b & 15]);
    }
    return out;
}

std::optional<std::string> desCbcEncrypt(std::string_view key, std::string_view plaintext, std::size_t maxOutput) {
    if (key.size() != DES_KEY_SIZE) return std::nullopt;
    // A text that already fills its last block gets a whole extra one, because decryption always
    // removes at least one byte: 13 bytes get 3 and become 16, 16 bytes get 8 and become 24.
    std::size_t pad = DES_BLOCK_SIZE - plaintext.size() % DES_BLOCK_SIZE;  // 1..8
    std::size_t total = plaintext.size() + pad;
    // The limit counts the padding too, so 16 bytes of text do not fit a maxOutput of 16. Checking
    // here avoids building a buffer that would be refused.
    if (total > maxOutput) return std::nullopt;
    std::string out;
    out.reserve(total);
    out.append(plaintext).append(pad, static_cast<char>(pad));
    // The key schedule of the last key, per thread: requests are all wrapped with the same key.
    thread_local des_ctx ctx;
    thread_local std::uint8_t scheduled[DES_KEY_SIZE];
    // Without this flag the initial contents of the buffer could match a key whose schedule was
    // never set up.
    thread_local bool haveSchedule = false;
    if (!haveSchedule || std::memcmp(scheduled, key.data(), DES_KEY_SIZE) != 0) {
        // Weak keys are still usable keys; the peer accepts them, so the weak-key report is ignored.
        (void)des_set_key(&ctx, bytes(key));
        std::memcpy(scheduled, key.data(), DES_KEY_SIZE);
        haveSchedule = true;
    }
    std::uint8_t iv[DES_BLOCK_SIZE];
    // cbc_encrypt writes the last ciphertext block back into iv, so it must work on a copy and not
    // on the caller's bytes.
    std::memcpy(iv, key.data(), DES_BLOCK_SIZE);
    // In place: CBC allows the same buffer for input and output.
    cbc_encrypt(&ctx, reinterpret_cast<nettle_cipher_func*>(des_encrypt), DES_BLOCK_SIZE, iv, total, bytes(out),
                bytes(out));
    return out;
}

std::optional<std::string> desCbcDecrypt(std::string_view key, std::string_view ciphertext) {
    if (key.size() != DES_KEY_SIZE) return std::nullopt;
    if (ciphertext.empty() || ciphertext.size() % DES_BLOCK_SIZE != 0) return std::nullopt;
    des_ctx ctx;
    (void)des_set_key(&ctx, bytes(key));
    std::uint8_t iv[DES_BLOCK_SIZE];
    std::memcpy(iv, key.data(), DES_BLOCK_SIZE);
    std::vector<std::uint8_t> out(ciphertext.size());
    cbc_decrypt(&ctx, reinterpret_cast<nettle_cipher_func*>(des_decrypt), DES_BLOCK_SIZE, iv, ciphertext.size(),
                out.data(), bytes(ciphertext));
    // Empty input was refused above, so there is a last byte to read. It tells how many bytes to
    // drop: 16 bytes ending in 03 03 03 leave 13.
    std::uint8_t pad = out.back();
    // The upper bound also keeps the subtraction below from wrapping, since the output holds at
    // least one block of 8 bytes.
    if (pad < 1 || pad > DES_BLOCK_SIZE) return std::nullopt;
    for (std::size_t i = out.size() - pad; i < out.size(); ++i) {
        if (out[i] != pad) return std::nullopt;
    }
    return std::string(reinterpret_cast<const char*>(out.data()), out.size() - pad);
}

std::string base64Encode(std::string_view data) {
    // The length already includes the padding: 4 bytes of data take 8 characters.
    std::string out(BASE64_ENCODE_RAW_LENGTH(data.size()), '\0');
    base64_encode_raw(out.data(), data.size(), bytes(data));
    return out;
}

std::optional<std::string> base64Decode(std::string_view text) {
    // nettle's decoder skips blanks and tolerates missing padding; the protocol wants neither, so
    // the shape is checked here first.
    if (text.size() % 4 != 0) return std::nullopt;
    // Once one "=" has been seen, only more of them may follow: "QQ==" passes with a count of 2,
    // "Q=Q=" fails at its third character. Empty text passes and decodes to an empty string, not
    // to nullopt.
    std::size_t padding = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        bool alpha = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
        if (c == '=') {
            ++padding;
        } else if (!alpha || padding > 0) {
            return std::nullopt;  // a bad character, or data after padding
        }
    }
    if (padding > 2) return std::nullopt;
    base64_decode_ctx ctx;
    base64_decode_init(&ctx);
    // This is an upper bound that ignores padding: "QQ==" gets 3 bytes but decodes to 1, and the
    // resize below cuts the rest.
    std::string out(BASE64_DECODE_LENGTH(text.size()), '\0');
    std::size_t outLen = out.size();
    if (!base64_decode_update(&ctx, &outLen, bytes(out), text.size(), text.data())) return std::nullopt;
    if (!base64_decode_final(&ctx)) return std::nullopt;
    out.resize(outLen);
    return out;
}

std::string randomBytes(std::size_t count) {
    std::string out(count, '\0');
    std::size_t done = 0;
    while (done < count) {
        // getrandom may deliver fewer bytes than asked for, so the loop continues from where the
        // last call stopped. A signal that interrupts it only causes another try.
        ssize_t n = getrandom(out.data() + done, count - done, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Without a random source no key or nonce can be trusted; stopping is the only safe answer.
            throw std::runtime_error("getrandom failed");
        }
        done += static_cast<std::size_t>(n);
    }
    return out;
}

// The encoded blob is a 12-byte nonce, the ciphertext and a 16-byte tag. A 5-byte text makes 33
// bytes, 44 Base64 characters and 47 with the prefix.
std::string seal(std::string_view key32, std::string_view plaintext) {
    if (key32.size() != CHACHA_POLY1305_KEY_SIZE) return "";
    std::string nonce = randomBytes(CHACHA_POLY1305_NONCE_SIZE);
    chacha_poly1305_ctx ctx;
    chacha_poly1305_set_key(&ctx, bytes(key32));
    chacha_poly1305_set_nonce(&ctx, bytes(nonce));
    // Associated data must go in after the nonce and before any encryption; open has to feed the
    // same bytes at the same point or the tags differ.
    chacha_poly1305_update(&ctx, kSealPrefix.size(), bytes(kSealPrefix));
    std::string blob = nonce;
    blob.resize(nonce.size() + plaintext.size() + CHACHA_POLY1305_DIGEST_SIZE);
    // Taken after the resize, which may move the buffer.
    auto* ct = bytes(blob) + nonce.size();
    // An empty text still gets a nonce and a tag, so its sealed form differs from the empty result
    // that reports a bad key.
    if (!plaintext.empty()) chacha_poly1305_encrypt(&ctx, plaintext.size(), ct, bytes(plaintext));
    chacha_poly1305_digest(&ctx, CHACHA_POLY1305_DIGEST_SIZE, ct + plaintext.size());
    return std::string(kSealPrefix) + base64Encode(blob);
}

std::optional<std::string> open(std::string_view key32, std::string_view sealed) {
    if (key32.size() != CHACHA_POLY1305_KEY_SIZE) return std::nullopt;
    if (sealed.substr(0, kSealPrefix.size()) != kSealPrefix) return std::nullopt;
    auto blob = base64Decode(sealed.substr(kSealPrefix.size()));
    // The minimum of 28 bytes keeps the length below from wrapping; exactly 28 is a sealed empty
    // text.
    if (!blob || blob->size() < CHACHA_POLY1305_NONCE_SIZE + CHACHA_POLY1305_DIGEST_SIZE) return std::nullopt;
    std::size_t len = blob->size() - CHACHA_POLY1305_NONCE_SIZE - CHACHA_POLY1305_DIGEST_SIZE;
    const auto* nonce = bytes(*blob);
    const auto* ct = nonce + CHACHA_POLY1305_NONCE_SIZE;
    chacha_poly1305_ctx ctx;
    chacha_poly1305_set_key(&ctx, bytes(key32));
    chacha_poly1305_set_nonce(&ctx, nonce);
    chacha_poly1305_update(&ctx, kSealPrefix.size(), bytes(kSealPrefix));
    std::string out(len, '\0');
    if (len) chacha_poly1305_decrypt(&ctx, len, bytes(out), ct);
    std::uint8_t tag[CHACHA_POLY1305_DIGEST_SIZE];
    chacha_poly1305_digest(&ctx, sizeof tag, tag);
    // The tag covers the ciphertext, so it is known only after decryption has run; the decrypted
    // text leaves this function only if the tags match. memeql_sec takes the same time wherever
    // the bytes differ.
    if (!memeql_sec(tag, ct + len, sizeof tag)) return std::nullopt;
    return out;
}

}  // namespace crypto
