#pragma once

#include "Classes/core/LanguageConfig.h"
#include "Classes/core/NetManager.h"
#include "Classes/core/SystemLayer.h"
#include "engine/net/HttpClient.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "tests/support/OverlayFixture.h"
#include "tests/support/FakeGameServer.h"

#include <google/protobuf/message.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A panel fixture whose transport reaches a fake game server: what the
// feature worlds (the hub's, the campaign's) share on top of their own
// players and links. Each world connects once its reset is done.
class ServedWorld : public OverlayFixture
{
protected:
	// Points the transport at the fake server; every reply is an empty frame
	// that no row handles, unless scripted.
	void connect()
	{
		ASSERT_TRUE(server.isRunning());
		server.setDefaultReply(FakeReply::frame(0, std::string()));
		NetManager::GetInstance()->init(server.getUrl());
	}

	// Lets every request sent so far reach the server and its reply come
	// back; then the commands the server has received, in order.
	std::vector<int> exchange()
	{
		EXPECT_TRUE(eng::HttpClient::getInstance().waitUntilIdle(std::chrono::seconds(5)));
		director().stepFrames(1);
		return server.getCommands();
	}

	// A copy of the last request with that command, when it came and holds
	// that message; else nothing, for an ASSERT to stop on.
	template <class Msg>
	std::optional<Msg> lastSent(int command) const
	{
		std::shared_ptr<const ReceivedRequest> request = server.findLast(command);
		const Msg *msg = request ? request->as<Msg>() : nullptr;
		return msg ? std::optional<Msg>(*msg) : std::nullopt;
	}

	// Scripts the next reply to `request`.
	void answer(int request, int reply, const google::protobuf::Message &msg)
	{
		server.answer(request, FakeReply::message(reply, msg));
	}

	// The text of the message box while it shows, else empty.
	std::string notice()
	{
		SystemLayer *box = SystemLayer::GetInstance();
		if(!box->getParent() || !box->isVisible() || !box->getMsgLayout())
			return {};
		eng::Text *label = box->getMsgLayout()->findByName<eng::Text>("ta_msg");
		return label ? label->getText() : std::string();
	}

	static std::string lang(const char *key) { return LanguageConfig::GetInstance()->FindLang(key); }

	FakeGameServer server;
};
