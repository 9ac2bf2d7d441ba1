#include "Classes/core/md5.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {
struct DigestCase
{
	std::string text;
	const char *digest;
};

// Expected values are those of RFC 1321's suite and of md5sum.
const DigestCase kCases[] = {
	{"", "d41d8cd98f00b204e9800998ecf8427e"},
	{"a", "0cc175b9c0f1b6a831c399e269772661"},
	{"abc", "900150983cd24fb0d6963f7d28e17f72"},
	{"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
	{"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
	{"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
	{"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
		"57edf4a22be3c955ac49da2e2107b67a"},
	// Around the padding's block boundary.
	{std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
	{std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
	{std::string(63, 'a'), "b06521f39153d618550606be297466d5"},
	{std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
	{std::string(65, 'a'), "c743a45e0d2e6a95cb859adae0248435"},
};
}

TEST(md5, MatchesReferenceDigests)
{
	for(const DigestCase &c : kCases)
	{
		SCOPED_TRACE(c.text.size());
		EXPECT_EQ(md5(c.text).toString(), c.digest);
		EXPECT_EQ(md5(c.text.data(), c.text.size()).toString(), c.digest);

		// The same message fed in uneven pieces.
		md5 pieces;
		for(size_t at = 0; at < c.text.size(); at += 7)
			pieces.update(c.text.substr(at, 7));
		EXPECT_EQ(pieces.toString(), c.digest);
	}
}

TEST(md5, DigestIsStableAndTheMessageCanGoOn)
{
	md5 hash(std::string("abc"));
	const unsigned char *first = hash.digest();
	std::string firstHex = md5::bytesToHexString(first, 16);
	EXPECT_EQ(hash.toString(), firstHex);
	EXPECT_EQ(hash.toString(), "900150983cd24fb0d6963f7d28e17f72");

	// Continuing after a digest hashes the whole message, as if none was taken.
	hash.update(std::string("def"));
	EXPECT_EQ(hash.toString(), "e80b5017098950fc58aad83c8c14978e");
	// 60 bytes wait in the block, so the padding spills into a second block.
	md5 spill(std::string(60, 'a'));
	spill.digest();
	spill.update(std::string("bcdefghijk"));
	EXPECT_EQ(spill.toString(), "0cbdb3eb1cc15d34e30f6e44eef25ed8");

	hash.reset();
	EXPECT_EQ(hash.toString(), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(md5, HashesAFileStream)
{
	char path[] = "/tmp/md5test-XXXXXX";
	int fd = mkstemp(path);
	ASSERT_GE(fd, 0);
	close(fd);
	std::ofstream(path, std::ios::binary) << std::string(1000, 'x');

	std::ifstream in(path, std::ios::binary);
	md5 hash(in);
	EXPECT_EQ(hash.toString(), "398533d48111e9f664b1f64cb10c4b63");
	EXPECT_FALSE(in.is_open());

	// A stream that never opened hashes nothing.
	std::ifstream missing("/nonexistent/md5-input");
	EXPECT_EQ(md5(missing).toString(), "d41d8cd98f00b204e9800998ecf8427e");
	std::remove(path);
}

TEST(md5, WritesLowercaseHex)
{
	const unsigned char bytes[] = {0x00, 0x0f, 0xa5, 0xff};
	EXPECT_EQ(md5::bytesToHexString(bytes, 4), "000fa5ff");
}
