#pragma once

#include "Classes/core/NetFrame.h"

#include <google/protobuf/message.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Common {
class StUserBase;
}

// One player's client of a local game server, over real HTTP: it frames its
// requests as the game's client does and keeps the session cookie the
// server sets, sending it back as a client's cookie engine would.
class HttpPlayer
{
public:
	static const std::string Password;

	HttpPlayer(int port, std::string path = "/") : port(port), path(std::move(path)) {}

	struct Posted
	{
		int status = 0;
		std::string setCookie;
		std::optional<NetFrame::Reply> frame;
	};
	// Posts a raw body to `at` (the player's path when empty).
	Posted PostBody(const std::string &body, const std::string &at = std::string());

	// Sends `request` under `cmd` and reads the reply as Rsp; a reply under
	// another command than `expectedCmd` fails the test.
	template <class Rsp>
	Rsp Exchange(int cmd, const google::protobuf::Message &request, int expectedCmd)
	{
		Rsp reply;
		const Posted posted = PostBody(NetFrame::Pack(cmd, request.SerializeAsString()));
		if(!posted.frame)
		{
			ADD_FAILURE() << "no reply to " << cmd;
			return reply;
		}
		EXPECT_EQ(posted.frame->cmd, expectedCmd) << "the reply to " << cmd;
		EXPECT_EQ(static_cast<size_t>(posted.frame->len), posted.frame->payload.size())
			<< "the length counts the payload only";
		EXPECT_TRUE(reply.ParseFromString(posted.frame->payload));
		return reply;
	}
	// The error number of a common error reply to `body`, or 0 for another reply.
	uint32_t ErrorOf(const std::string &body);

	// The sign-in road, with the shared password. Results as the server sends them.
	uint32_t Register(const std::string &name, const std::string &password = Password);
	uint32_t SignIn(const std::string &name);
	// Registers `name`, creates its role of the same name and enters it; the role id.
	uint32_t NewPlayer(const std::string &name);
	Common::StUserBase Base();

	// The cookie header sent with every request ("session=..."), empty for none.
	std::string cookie;

private:
	int port;
	std::string path;
};
