#pragma once

#include "server/LocalGameServer.h"

#include "Classes/core/LanguageConfig.h"
#include "engine/net/HttpClient.h"
#include "tests/server/ShippedTables.h"
#include "tests/support/ClientFixture.h"

#include <string>

// The whole client, started by the harness, against the real local server
// on a free port with the world's options a suite names, the shipped server
// list routed to it; beside it other players speak to the same server over
// HTTP with sessions of their own (HttpPlayer).
class LocalServerClient : public ClientFixture
{
public:
	explicit LocalServerClient(LocalGameWorld::Options options)
		: ClientFixture([](HarnessOptions &harness) { harness.routeToFakeServer = false; })
		, server(0, std::move(options), {"/", "/s2"})
	{
	}

protected:
	void SetUp() override
	{
		ASSERT_TRUE(tables.isLoaded());
		ASSERT_TRUE(server.isRunning());
	}

	// The game's reset at tear-down empties the tables the server read on
	// its threads; taking the server's lock orders those reads before it.
	void TearDown() override
	{
		server.GetHeld();
		ClientFixture::TearDown();
	}

	// Launches the client, routed to the local server, and taps start.
	void StartAndSignIn()
	{
		// Client and server share the table singletons in this one process:
		// the server read them under its lock while it built the players, and
		// taking that lock orders those reads before the client reloads them.
		server.GetHeld();
		Start();
		eng::HttpClient::getInstance().setConnectTo(server.getHostPort());
		Advance(1.7);
		Tap("btn_start");
		Exchange();
		Advance(0.1);
		Exchange();
	}

	std::string Text(const std::string &key) const { return LanguageConfig::GetInstance()->FindLang(key); }

	ShippedTables tables;
	LocalGameServer server;
};
