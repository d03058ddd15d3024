/*
 * Checks the hashing, key derivation, password record and AES functions against published vectors
 * or against OpenSSL called directly, and then checks their limits. Expected values are written as
 * hex, and the helpers convert them to bytes or to the upper-case form the hash functions return.
 * The pointer forms of the hash functions take sizes that count a terminating NUL, so calls pass
 * the length plus one, and 0 is refused with CryptoLengthError. The AES functions take plain byte
 * counts, and AES-GCM reports failed authentication by returning -1.
 */
#include "security/crypto.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include <openssl/evp.h>

#include <gtest/gtest.h>

namespace {
using Bytes = std::vector<unsigned char>;

// Reads two digits at a time, so "0b10" gives the bytes 11 and 16. An odd last digit is dropped.
// Writing the test as i + 1 < hex.size() keeps an empty string out of the loop, where hex.size() -
// 1 would wrap to a huge value.
Bytes fromHex(const std::string &hex)
{
    Bytes bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

std::string upper(std::string text)
{
    // toupper is undefined for negative values other than EOF, so the lambda takes unsigned char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::string toHex(const Bytes &bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (unsigned char b : bytes) {
        hex.push_back(digits[b >> 4]);
        hex.push_back(digits[b & 0x0F]);
    }
    return hex;
}

// True for empty text as well, so a length check has to go with it where that matters.
bool isUpperHex(const std::string &text)
{
    return std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F');
    });
}

// The caller names Exception, and Call is deduced. An exception of another type is not caught and
// fails the test through googletest. If the call returns normally, the fallback text differs from
// the expected messages, so the comparison fails too.
template <typename Exception, typename Call>
std::string thrownText(Call call)
{
    try {
        call();
    } catch (const Exception &error) {
        return error.what();
    }
    return "nothing thrown";
}
} // namespace

// FIPS 180-2, appendix B (SHA-256) and the empty message.
TEST(CryptoTest, HashTextMatchesSha256Vectors)
{
    const struct
    {
        std::string message;
        std::string digest;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(HashText(c.message), upper(c.digest));
        // The pointer form counts the terminating NUL, which is never hashed.
        EXPECT_EQ(HashText(c.message.c_str(), c.message.size() + 1), upper(c.digest));
    }
}

// FIPS 180-1, appendix A and B (SHA-1) and the empty message.
TEST(CryptoTest, HashUrlMatchesSha1Vectors)
{
    const struct
    {
        std::string message;
        std::string digest;
    } cases[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(HashUrl(c.message), upper(c.digest));
    }
}

TEST(CryptoTest, SaltedHashesAppendTheirSalt)
{
    for (const std::string name : {"", "alice", "Ünïcode user"}) {
        SCOPED_TRACE(name);
        const std::string userName = HashUserName(name);
        const std::string password = HashPassword(name);
        // The salt is appended as text, not as decoded bytes: SHA-256 sees the bytes of the name
        // followed by the 32 characters of the literal. An empty name therefore still hashes the
        // salt.
        EXPECT_EQ(userName, HashText(name + "7C2E91D04FA3B65E17D29C03A6BF5142"));
        EXPECT_EQ(password, HashText(name + "3E895C202406534A0EE0A3553F0BE941"));
        EXPECT_EQ(userName.size(), 64u);
        EXPECT_TRUE(isUpperHex(userName) && isUpperHex(password));
    }
    // No case folding: the server compares the exact bytes.
    EXPECT_NE(HashUserName("Alice"), HashUserName("alice"));
}

// RFC 2202, section 3 (HMAC-SHA-1 test cases 1 to 7).
TEST(CryptoTest, HashMessageMatchesRfc2202)
{
    Bytes key4;
    for (unsigned char b = 0x01; b <= 0x19; ++b)
        key4.push_back(b);
    const std::string largerKeyData =
        "Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data";
    const struct
    {
        Bytes key;
        Bytes data;
        std::string digest;
    } cases[] = {
        {Bytes(20, 0x0b), Bytes{'H', 'i', ' ', 'T', 'h', 'e', 'r', 'e'},
         "b617318655057264e28bc0b6fb378c8ef146be00"},
        {Bytes{'J', 'e', 'f', 'e'}, fromHex("7768617420646f2079612077616e7420666f72206e6f7468696e673f"),
         "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
        {Bytes(20, 0xaa), Bytes(50, 0xdd), "125d7342b9ac11cd91a39af48aa17b4f63f175d3"},
        {key4, Bytes(50, 0xcd), "4c9007f4026250c6bc8414f9bf50c86c2d7235da"},
        {Bytes(20, 0x0c), fromHex("546573742057697468205472756e636174696f6e"),
         "4c1a03424b55e07fe7f27be1d58bb9324a9a5a04"},
        {Bytes(80, 0xaa),
         fromHex("54657374205573696e67204c6172676572205468616e20426c6f636b2d53697a65204b6579202d2048"
                 "617368204b6579204669727374"),
         "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
        {Bytes(80, 0xaa), Bytes(largerKeyData.begin(), largerKeyData.end()),
         "e8e99d0f45237d786d6bbaa7965c7808bbff1a91"},
    };
    int number = 0;
    for (const auto &c : cases) {
        // Numbers start at 1 so that a failure names the case as the RFC does. The 80-byte keys of
        // cases 6 and 7 are longer than SHA-1's 64-byte block, so HMAC first hashes them to 20
        // bytes.
        SCOPED_TRACE(++number);
        // Both sizes are one above the byte count, as for a terminated string: case 2 passes 29
        // for 28 data bytes and 5 for a 4-byte key.
        EXPECT_EQ(HashMessage(c.data.data(), c.data.size() + 1, reinterpret_cast<const char *>(c.key.data()),
                              static_cast<int>(c.key.size()) + 1),
                  upper(c.digest));
    }
}

TEST(CryptoTest, HashMessageShortFormsAgree)
{
    const std::string data = "message body";
    const std::string hash = HashMessage(data);
    // Neither call names a key, so both have to fall back to the same one for the results to
    // agree.
    EXPECT_EQ(hash, HashMessage(reinterpret_cast<const unsigned char *>(data.c_str()), data.size() + 1));
    EXPECT_EQ(hash.size(), 40u);
    EXPECT_TRUE(isUpperHex(hash));
}

// RFC 6070, section 2 (PBKDF2-HMAC-SHA1), leaving out the 16777216-round case.
TEST(CryptoTest, HashPasswordMatchesRfc6070)
{
    const struct
    {
        std::string password;
        std::string salt;
        int iterations;
        int keyLength;
        std::string derived;
    } cases[] = {
        {"password", "salt", 1, 20, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
        {"password", "salt", 2, 20, "ea600e44311f192490414fa62d3027f05da0c066"},
        {"password", "salt", 4096, 20, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        {std::string("pass\0word", 9), std::string("sa\0lt", 5), 4096, 16,
         "56fa6aa75548099dcc37d7f03425e0c3"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.password + " " + std::to_string(c.iterations));
        // The sizes count the NUL, but keyLength is the exact number of derived bytes, so 25 gives
        // 50 hex digits. That case also needs two PBKDF2 blocks, since HMAC-SHA1 yields 20 bytes
        // at a time.
        EXPECT_EQ(HashPassword(c.password.c_str(), c.password.size() + 1,
                               reinterpret_cast<const unsigned char *>(c.salt.c_str()), c.salt.size() + 1,
                               c.iterations, c.keyLength),
                  upper(c.derived));
    }
    // The short forms derive 16 bytes in 4096 rounds.
    EXPECT_EQ(HashPassword(std::string("pass\0word", 9), std::string("sa\0lt", 5)),
              upper("56fa6aa75548099dcc37d7f03425e0c3"));
}

// A length of 0 would be read as the largest size minus nothing: refused.
TEST(CryptoTest, ZeroLengthsAreRefused)
{
    const unsigned char salt[] = "salt";
    // Each call has one bad size; the others are valid counts with the NUL, such as 3 for "pw", 5
    // for "salt" and 4 for "key". The HMAC key size is signed, so a negative count is tried as
    // well.
    const struct
    {
        const char *name;
        std::function<void()> call;
        std::string text;
    } cases[] = {
        {"HashText", [] { HashText("abc", 0); }, "bad data size"},
        {"HashPassword password", [&] { HashPassword("pw", 0, salt, 5); }, "bad pass size"},
        {"HashPassword salt", [&] { HashPassword("pw", 3, salt, 0); }, "bad salt size"},
        {"HashPassword key", [&] { HashPassword("pw", 3, salt, 5, 1, 0); }, "bad key size"},
        {"HashMessage data", [&] { HashMessage(salt, 0, "key", 4); }, "bad data size"},
        {"HashMessage key", [&] { HashMessage(salt, 5, "key", 0); }, "bad key size"},
        {"HashMessage negative key", [&] { HashMessage(salt, 5, "key", -3); }, "bad key size"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(thrownText<CryptoLengthError>(c.call), c.text);
    }
}

TEST(CryptoTest, PasswordRecordRoundTrip)
{
    // A record is built from the 64-character hex hash, not from the raw password.
    const std::string hash = HashPassword("correct horse");
    const std::string first = EncodePassword(hash);
    const std::string second = EncodePassword(hash);
    ASSERT_EQ(first.size(), 64u);
    EXPECT_TRUE(isUpperHex(first));
    EXPECT_NE(first, second) << "each record draws a fresh salt";
    EXPECT_TRUE(DecodePassword(hash, first));
    EXPECT_TRUE(DecodePassword(hash, second));
    EXPECT_FALSE(DecodePassword(HashPassword("wrong horse"), first));

    // The salt enters PBKDF2 as its 32-character hex text (the server's form).
    const std::string saltText = first.substr(0, 32);
    unsigned char derived[16];
    // The hash also enters as its 64 characters of text. Decoding either input to bytes first
    // would derive a different key, and existing records would stop matching.
    ASSERT_EQ(PKCS5_PBKDF2_HMAC(hash.data(), 64, reinterpret_cast<const unsigned char *>(saltText.data()), 32,
                                4096, EVP_sha1(), 16, derived),
              1);
    EXPECT_EQ(first.substr(32), toHex(Bytes(derived, derived + 16)));

    // The comparison is exact: the same digits in lower case do not match.
    std::string lowered = first;
    // Lowering starts at offset 32 because a changed salt would alter the derivation, and the test
    // would no longer isolate the comparison.
    std::transform(lowered.begin() + 32, lowered.end(), lowered.begin() + 32,
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // A derived half without a single letter would stay the same when lowered; the assertion keeps
    // that rare case from looking like a comparison error.
    ASSERT_NE(lowered, first);
    EXPECT_FALSE(DecodePassword(hash, lowered));
}

TEST(CryptoTest, PasswordRecordLengthErrors)
{
    const std::string hash(64, 'A');
    const std::string record = EncodePassword(hash);
    // The limits are exact: 63 and 65 fail on either side of 64. When both inputs are wrong the
    // hash length is reported, which fixes the order of the two checks in DecodePassword.
    const struct
    {
        const char *name;
        std::function<void()> call;
        std::string text;
    } cases[] = {
        {"encode 63", [] { EncodePassword(std::string(63, 'A')); }, "bad pass size"},
        {"encode 65", [] { EncodePassword(std::string(65, 'A')); }, "bad pass size"},
        {"encode empty", [] { EncodePassword(""); }, "bad pass size"},
        {"decode short record", [&] { DecodePassword(hash, record.substr(0, 63)); }, "bad key size"},
        {"decode long record", [&] { DecodePassword(hash, record + "0"); }, "bad key size"},
        {"decode short hash", [&] { DecodePassword(hash.substr(0, 63), record); }, "bad pass size"},
        {"decode short hash, short record", [&] { DecodePassword(hash.substr(0, 63), "x"); },
         "bad pass size"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(thrownText<CryptoLengthError>(c.call), c.text);
    }
}

// McGrew and Viega, "The Galois/Counter Mode of Operation (GCM)", appendix B,
// test cases 1 to 3 (AES-128, 96-bit IV, no additional data).
TEST(CryptoTest, AesGcmMatchesPublishedVectors)
{
    const struct
    {
        std::string key, iv, plain, cipher, tag;
    } cases[] = {
        {"00000000000000000000000000000000", "000000000000000000000000", "", "",
         "58e2fccefa7e3061367f1d57a4e7455a"},
        {"00000000000000000000000000000000", "000000000000000000000000", "00000000000000000000000000000000",
         "0388dace60b6a392f328c2b971b2fe78", "ab6e47d42cec13bdf53a67b21257bddf"},
        {"feffe9928665731c6d6a8f9467308308", "cafebabefacedbaddecaf888",
         "d9313225f88406e5a55909c5aff5269a86a7a9531534f7da2e4c303d8a318a721c3c0c95956809532fcf0e2449a6b525b16"
         "aedf5aa0de"
         "657ba637b391aafd255",
         "42831ec2217774244b7221b784d0d49ce3aa212f2c02a4e035c17e2329aca12e21d514b25466931c7d8f6a5aac84aa051ba"
         "30b396a0aa"
         "c973d58e091473f5985",
         "4d5c2af327cd64a62cf35abd2ba6fab4"},
    };
    int number = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(++number);
        const Bytes key = fromHex(c.key), iv = fromHex(c.iv), plain = fromHex(c.plain);
        // Case 1 has no plain text; the extra byte gives the output vector real storage, as data()
        // of an empty vector may be null. The resize afterwards removes it before the comparison.
        Bytes cipher(plain.size() + 1), tag(16);
        EXPECT_EQ(AesGcmEncrypt(plain.data(), cipher.data(), plain.size(), key.data(), iv.data(), tag.data()),
                  static_cast<int>(plain.size()));
        cipher.resize(plain.size());
        EXPECT_EQ(toHex(cipher), upper(c.cipher));
        EXPECT_EQ(toHex(tag), upper(c.tag));

        Bytes recovered(plain.size() + 1);
        EXPECT_EQ(
            AesGcmDecrypt(cipher.data(), recovered.data(), cipher.size(), key.data(), iv.data(), tag.data()),
            static_cast<int>(plain.size()));
        recovered.resize(plain.size());
        EXPECT_EQ(recovered, plain);
    }
}

TEST(CryptoTest, AesGcmRejectsTampering)
{
    const Bytes key = fromHex("feffe9928665731c6d6a8f9467308308");
    // The wire carries a 16-byte IV buffer of which GCM uses the first 12.
    const Bytes iv = fromHex("cafebabefacedbaddecaf88801020304");
    const std::string text = "a request body of some length";
    Bytes cipher(text.size()), tag(16);
    ASSERT_EQ(AesGcmEncrypt(text.c_str(), cipher.data(), text.size(), key.data(), iv.data(), tag.data()),
              static_cast<int>(text.size()));

    // text has 29 characters, so index 28 is the last cipher byte. IV indexes 0 to 11 are the 12
    // bytes GCM uses, while a change at 12 or 15 must make no difference.
    const struct
    {
        const char *name;
        char block; // c: cipher, t: tag, i: IV
        std::size_t index;
        bool authentic;
    } cases[] = {
        {"cipher first byte", 'c', 0, false}, {"cipher last byte", 'c', 28, false},
        {"tag first byte", 't', 0, false},    {"tag last byte", 't', 15, false},
        {"IV byte 1", 'i', 0, false},         {"IV byte 12", 'i', 11, false},
        {"IV byte 13", 'i', 12, true},        {"IV byte 16", 'i', 15, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh copies for each case keep the flipped bit the only difference from the authentic
        // message.
        Bytes tamperedCipher = cipher, tamperedTag = tag, tamperedIv = iv;
        Bytes &target = c.block == 'c' ? tamperedCipher : c.block == 't' ? tamperedTag : tamperedIv;
        target[c.index] ^= 0x01;
        std::string plain(text.size(), '\0');
        const int result = AesGcmDecrypt(tamperedCipher.data(), plain.data(), tamperedCipher.size(),
                                         key.data(), tamperedIv.data(), tamperedTag.data());
        if (c.authentic) {
            EXPECT_EQ(result, static_cast<int>(text.size()));
            EXPECT_EQ(plain, text);
        } else {
            // Only the return value counts here: GCM decryption may write output before the tag is
            // checked, so plain is not a result.
            EXPECT_EQ(result, -1);
        }
    }
}

// CTR keystream block 0 is AES(key, first 8 IV bytes || 8 zero bytes); the
// counter then counts up in the low bytes.
TEST(CryptoTest, AesCtrUsesHalfIvAndZeroCounter)
{
    const Bytes key = fromHex("2b7e151628aed2a6abf7158809cf4f3c");
    const Bytes iv = fromHex("f0f1f2f3f4f5f6f7f8f9fafbfcfdfeff");
    // Encrypting zeros gives the keystream itself, as CTR XORs it with the input. The 40 bytes
    // take two full blocks and half of a third, so the counter has to step twice.
    const Bytes plain(40, 0x00);

    Bytes counterBlocks = fromHex("f0f1f2f3f4f5f6f70000000000000000f0f1f2f3f4f5f6f70000000000000001"
                                  "f0f1f2f3f4f5f6f70000000000000002");
    Bytes keystream(counterBlocks.size() + 16);
    EVP_CIPHER_CTX *ecb = EVP_CIPHER_CTX_new();
    int written = 0;
    // ECB encrypts each block by itself, which makes it plain AES over the counter blocks. The 48
    // bytes are whole blocks, so without padding the update yields all of them and no final call
    // is needed.
    ASSERT_EQ(EVP_EncryptInit_ex(ecb, EVP_aes_128_ecb(), nullptr, key.data(), nullptr), 1);
    EVP_CIPHER_CTX_set_padding(ecb, 0);
    ASSERT_EQ(EVP_EncryptUpdate(ecb, keystream.data(), &written, counterBlocks.data(),
                                static_cast<int>(counterBlocks.size())),
              1);
    EVP_CIPHER_CTX_free(ecb);
    keystream.resize(plain.size());

    Bytes cipher(plain.size());
    AesCtrEncrypt(plain.data(), cipher.data(), plain.size(), key.data(), iv.data());
    EXPECT_EQ(cipher, keystream);

    // The same operation decrypts, and the IV's second half plays no part.
    Bytes otherIv = iv;
    // Byte 8 is the first of the unused half; a change in bytes 0 to 7 would give another
    // keystream.
    otherIv[8] ^= 0xFF;
    Bytes back(plain.size());
    AesCtrEncrypt(cipher.data(), back.data(), cipher.size(), key.data(), otherIv.data());
    EXPECT_EQ(back, plain);
}

// A wiped secret leaves zeros behind in the storage the text still owns, not
// the secret; the text itself is empty.
TEST(WipeTextTest, OverwritesTheBytesAndEmptiesTheText)
{
    // Common standard libraries keep 5 characters inside the string object and 64 on the heap, so
    // both kinds of storage are covered.
    for (const std::size_t length : {std::size_t(5), std::size_t(64)}) {
        SCOPED_TRACE(length);
        std::string secret(length, 'k');
        // This pointer is usable after the wipe only while the string keeps its buffer, so the
        // address is compared before the bytes are read.
        const char *bytes = secret.data();
        WipeText(secret);
        EXPECT_TRUE(secret.empty());
        EXPECT_EQ(bytes, secret.data()); // still the text's own storage
        EXPECT_EQ(std::string(length, '\0'), std::string(bytes, length));
    }
}
