/*
 * Hashes a message that may arrive in pieces of any length. update() counts the bits, gathers
 * bytes in a 64-byte buffer and hands each full block to transform(), which mixes it into the four
 * state words. digest() lets final() pad the message and write the result, then keeps that result
 * until more bytes arrive. The constructors call reset() first, and a caller must do so to start
 * another message on the same object.
 */
#include "Classes/core/md5.h"

#include <cstring>

namespace {
// The four round functions and their steps, as RFC 1321 writes them.
inline uint32_t F(uint32_t x, uint32_t y, uint32_t z) { return (x & y) | (~x & z); }
inline uint32_t G(uint32_t x, uint32_t y, uint32_t z) { return (x & z) | (y & ~z); }
inline uint32_t H(uint32_t x, uint32_t y, uint32_t z) { return x ^ y ^ z; }
inline uint32_t I(uint32_t x, uint32_t y, uint32_t z) { return y ^ (x | ~z); }
// n must lie between 1 and 31, as a shift by 32 would be undefined; the steps use 4 to 23.
inline uint32_t rotateLeft(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

// The round function is a template argument, so each round shares this one step. Sums wrap at 32
// bits, which the algorithm relies on.
template <uint32_t (*Round)(uint32_t, uint32_t, uint32_t)>
inline void step(uint32_t &a, uint32_t b, uint32_t c, uint32_t d, uint32_t x, int s, uint32_t ac)
{
	a = rotateLeft(a + Round(b, c, d) + x + ac, s) + b;
}
}

// One set bit followed by zeros; the initializer leaves the other 63 bytes zero. final() uses only
// as much of it as it needs.
const unsigned char md5::PADDING[64] = {0x80};
const char md5::HEX[16] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};

md5::md5()
{
	reset();
}

md5::md5(const void *input, size_t length)
{
	reset();
	update(input, length);
}

md5::md5(const std::string &text)
{
	reset();
	update(text);
}

md5::md5(std::ifstream &in)
{
	reset();
	update(in);
}

void md5::reset()
{
	finished = false;
	// A 64-bit count of message bits, low word first.
	count[0] = count[1] = 0;
	state[0] = 0x67452301;
	state[1] = 0xefcdab89;
	state[2] = 0x98badcfe;
	state[3] = 0x10325476;
	std::memset(buffer, 0, sizeof(buffer));
	std::memset(digestBytes, 0, sizeof(digestBytes));
}

void md5::update(const void *input, size_t length)
{
	update(static_cast<const unsigned char *>(input), length);
}

void md5::update(const unsigned char *input, size_t length)
{
	finished = false;
	// Bytes already waiting in the buffer: the bit count divided by 8, modulo 64. It must be read
	// before the count is raised.
	uint32_t index = (count[0] >> 3) & 0x3f;
	uint32_t bitsLow = static_cast<uint32_t>(length << 3);
	// An unsigned sum smaller than what was added has wrapped, so one is carried into the high
	// word.
	if((count[0] += bitsLow) < bitsLow)
		++count[1];
	// The top bits that the shift by 3 pushed out of the low word: length * 8 / 2^32 equals length
	// >> 29.
	count[1] += static_cast<uint32_t>(static_cast<uint64_t>(length) >> 29);

	size_t partLength = 64 - index;
	size_t i = 0;
	// With 60 bytes waiting and 100 new ones, 4 complete the buffer, bytes 4 to 67 are hashed
	// straight from the input, and the last 32 go to the start of the buffer.
	if(length >= partLength)
	{
		std::memcpy(&buffer[index], input, partLength);
		transform(buffer);
		for(i = partLength; i + 63 < length; i += 64)
			transform(&input[i]);
		index = 0;
	}
	if(length > i)
		std::memcpy(&buffer[index], &input[i], length - i);
}

void md5::update(const std::string &text)
{
	update(text.data(), text.size());
}

void md5::update(std::ifstream &in)
{
	if(!in.good())
		return;
	char chunk[1024];
	while(in)
	{
		in.read(chunk, sizeof(chunk));
		// The last read usually comes up short and fails the stream, yet its bytes still count, so
		// the count is checked rather than the stream.
		std::streamsize got = in.gcount();
		if(got > 0)
			update(chunk, static_cast<size_t>(got));
	}
	in.close();
}

const unsigned char *md5::digest()
{
	// Repeated calls return the stored bytes without padding again; update() and reset() clear the
	// flag.
	if(!finished)
	{
		finished = true;
		final();
	}
	return digestBytes;
}

std::string md5::toString()
{
	return bytesToHexString(digest(), 16);
}

std::string md5::bytesToHexString(const unsigned char *input, size_t length)
{
	std::string text;
	text.reserve(length * 2);
	for(size_t i = 0; i < length; ++i)
	{
		// High half first, so the byte 0xaf becomes "af".
		text += HEX[input[i] >> 4];
		text += HEX[input[i] & 0x0f];
	}
	return text;
}

void md5::final()
{
	// The padding goes through the running state; keeping a copy of all of it,
	// the partial block included, lets the message go on after a digest.
	uint32_t savedState[4];
	uint32_t savedCount[2];
	unsigned char savedBuffer[64];
	std::memcpy(savedState, state, sizeof(state));
	std::memcpy(savedCount, count, sizeof(count));
	std::memcpy(savedBuffer, buffer, sizeof(buffer));

	unsigned char bits[8];
	// Taken before the padding, because update() below raises the count and the trailer must hold
	// the length of the message alone.
	encode(count, bits, 8);
	uint32_t index = (count[0] >> 3) & 0x3f;
	// Pads until 8 bytes are missing from a block, with at least one byte: 3 waiting bytes need
	// 53, 55 need 1, and 56 need 64, which spills into another block.
	uint32_t padLength = index < 56 ? 56 - index : 120 - index;
	update(PADDING, padLength);
	// These 8 bytes fill the last block exactly, so update() runs transform() on it and the state
	// is complete.
	update(bits, 8);
	// Must come before the state is put back, or the digest would lack the padding.
	encode(state, digestBytes, 16);

	std::memcpy(state, savedState, sizeof(state));
	std::memcpy(count, savedCount, sizeof(count));
	std::memcpy(buffer, savedBuffer, sizeof(buffer));
	// update() above cleared the flag; the digest is current again.
	finished = true;
}

void md5::transform(const unsigned char block[64])
{
	uint32_t a = state[0], b = state[1], c = state[2], d = state[3], x[16];
	// The block is copied into words first, so the input needs no alignment.
	decode(block, x, 64);

	// The four variables trade places from step to step, so each call overwrites a different one
	// and the next builds on it. The order of the calls is part of the algorithm.
	step<F>(a, b, c, d, x[0], 7, 0xd76aa478);
	step<F>(d, a, b, c, x[1], 12, 0xe8c7b756);
	step<F>(c, d, a, b, x[2], 17, 0x242070db);
	step<F>(b, c, d, a, x[3], 22, 0xc1bdceee);
	step<F>(a, b, c, d, x[4], 7, 0xf57c0faf);
	step<F>(d, a, b, c, x[5], 12, 0x4787c62a);
	step<F>(c, d, a, b, x[6], 17, 0xa8304613);
	step<F>(b, c, d, a, x[7], 22, 0xfd469501);
	step<F>(a, b, c, d, x[8], 7, 0x698098d8);
	step<F>(d, a, b, c, x[9], 12, 0x8b44f7af);
	step<F>(c, d, a, b, x[10], 17, 0xffff5bb1);
	step<F>(b, c, d, a, x[11], 22, 0x895cd7be);
	step<F>(a, b, c, d, x[12], 7, 0x6b901122);
	step<F>(d, a, b, c, x[13], 12, 0xfd987193);
	step<F>(c, d, a, b, x[14], 17, 0xa679438e);
	step<F>(b, c, d, a, x[15], 22, 0x49b40821);

	// The second round takes the words five apart, modulo 16, starting at 1.
	step<G>(a, b, c, d, x[1], 5, 0xf61e2562);
	step<G>(d, a, b, c, x[6], 9, 0xc040b340);
	step<G>(c, d, a, b, x[11], 14, 0x265e5a51);
	step<G>(b, c, d, a, x[0], 20, 0xe9b6c7aa);
	step<G>(a, b, c, d, x[5], 5, 0xd62f105d);
	step<G>(d, a, b, c, x[10], 9, 0x02441453);
	step<G>(c, d, a, b, x[15], 14, 0xd8a1e681);
	step<G>(b, c, d, a, x[4], 20, 0xe7d3fbc8);
	step<G>(a, b, c, d, x[9], 5, 0x21e1cde6);
	step<G>(d, a, b, c, x[14], 9, 0xc33707d6);
	step<G>(c, d, a, b, x[3], 14, 0xf4d50d87);
	step<G>(b, c, d, a, x[8], 20, 0x455a14ed);
	step<G>(a, b, c, d, x[13], 5, 0xa9e3e905);
	step<G>(d, a, b, c, x[2], 9, 0xfcefa3f8);
	step<G>(c, d, a, b, x[7], 14, 0x676f02d9);
	step<G>(b, c, d, a, x[12], 20, 0x8d2a4c8a);

	// Three apart, starting at 5.
	step<H>(a, b, c, d, x[5], 4, 0xfffa3942);
	step<H>(d, a, b, c, x[8], 11, 0x8771f681);
	step<H>(c, d, a, b, x[11], 16, 0x6d9d6122);
	step<H>(b, c, d, a, x[14], 23, 0xfde5380c);
	step<H>(a, b, c, d, x[1], 4, 0xa4beea44);
	step<H>(d, a, b, c, x[4], 11, 0x4bdecfa9);
	step<H>(c, d, a, b, x[7], 16, 0xf6bb4b60);
	step<H>(b, c, d, a, x[10], 23, 0xbebfbc70);
	step<H>(a, b, c, d, x[13], 4, 0x289b7ec6);
	step<H>(d, a, b, c, x[0], 11, 0xeaa127fa);
	step<H>(c, d, a, b, x[3], 16, 0xd4ef3085);
	step<H>(b, c, d, a, x[6], 23, 0x04881d05);
	step<H>(a, b, c, d, x[9], 4, 0xd9d4d039);
	step<H>(d, a, b, c, x[12], 11, 0xe6db99e5);
	step<H>(c, d, a, b, x[15], 16, 0x1fa27cf8);
	step<H>(b, c, d, a, x[2], 23, 0xc4ac5665);

	// Seven apart, starting at 0.
	step<I>(a, b, c, d, x[0], 6, 0xf4292244);
	step<I>(d, a, b, c, x[7], 10, 0x432aff97);
	step<I>(c, d, a, b, x[14], 15, 0xab9423a7);
	step<I>(b, c, d, a, x[5], 21, 0xfc93a039);
	step<I>(a, b, c, d, x[12], 6, 0x655b59c3);
	step<I>(d, a, b, c, x[3], 10, 0x8f0ccc92);
	step<I>(c, d, a, b, x[10], 15, 0xffeff47d);
	step<I>(b, c, d, a, x[1], 21, 0x85845dd1);
	step<I>(a, b, c, d, x[8], 6, 0x6fa87e4f);
	step<I>(d, a, b, c, x[15], 10, 0xfe2ce6e0);
	step<I>(c, d, a, b, x[6], 15, 0xa3014314);
	step<I>(b, c, d, a, x[13], 21, 0x4e0811a1);
	step<I>(a, b, c, d, x[4], 6, 0xf7537e82);
	step<I>(d, a, b, c, x[11], 10, 0xbd3af235);
	step<I>(c, d, a, b, x[2], 15, 0x2ad7d2bb);
	step<I>(b, c, d, a, x[9], 21, 0xeb86d391);

	// Added to the old state rather than replacing it, which chains each block to those before it.
	state[0] += a;
	state[1] += b;
	state[2] += c;
	state[3] += d;
}

void md5::encode(const uint32_t *input, unsigned char *output, size_t length)
{
	// Lowest byte first on any machine: 0x67452301 is written as 01 23 45 67. length counts bytes
	// and must be a multiple of 4.
	for(size_t i = 0, j = 0; j < length; ++i, j += 4)
	{
		output[j] = static_cast<unsigned char>(input[i] & 0xff);
		output[j + 1] = static_cast<unsigned char>((input[i] >> 8) & 0xff);
		output[j + 2] = static_cast<unsigned char>((input[i] >> 16) & 0xff);
		output[j + 3] = static_cast<unsigned char>((input[i] >> 24) & 0xff);
	}
}

void md5::decode(const unsigned char *input, uint32_t *output, size_t length)
{
	// Each byte is widened to unsigned before its shift; as a plain int, a byte of 0x80 or more
	// shifted by 24 would reach the sign bit.
	for(size_t i = 0, j = 0; j < length; ++i, j += 4)
		output[i] = static_cast<uint32_t>(input[j]) | (static_cast<uint32_t>(input[j + 1]) << 8) |
			(static_cast<uint32_t>(input[j + 2]) << 16) | (static_cast<uint32_t>(input[j + 3]) << 24);
}
