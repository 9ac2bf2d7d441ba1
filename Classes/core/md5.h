#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

// MD5 message digest (RFC 1321) of bytes, a text or a file, as 16 bytes or as
// 32 lowercase hex digits. The sign-in hashes the salted password with it.
class md5
{
public:
	static const unsigned char PADDING[64];
	static const char HEX[16];

	md5();
	md5(const void *input, size_t length);
	explicit md5(const std::string &text);
	explicit md5(std::ifstream &in);

	void reset();

	// More bytes of the same message; a digest taken earlier is computed anew.
	void update(const void *input, size_t length);
	void update(const unsigned char *input, size_t length);
	void update(const std::string &text);
	// Reads the stream to its end in 1024-byte chunks, then closes it.
	void update(std::ifstream &in);

	// The digest of everything hashed so far (16 bytes, owned by this object).
	const unsigned char *digest();
	std::string toString();

	static std::string bytesToHexString(const unsigned char *input, size_t length);

private:
	void final();
	void transform(const unsigned char block[64]);
	static void encode(const uint32_t *input, unsigned char *output, size_t length);
	static void decode(const unsigned char *input, uint32_t *output, size_t length);

	uint32_t state[4];
	uint32_t count[2];
	unsigned char buffer[64];
	unsigned char digestBytes[16];
	bool finished;
};
