/*
 * Reads the client's own settings file and checks the server list, gateway, language, version and
 * resource paths taken from it. A successful init() must leave the log empty. A failing one stops
 * at the first part it cannot read, logs it, and keeps the values read before.
 */
#include "Classes/core/ClientConfig.h"

#include "tests/core/TableFixture.h"

#include <list>

namespace {
using ClientFixture = TableFixture;

struct PartialCase
{
	const char *fixture;
	size_t servers;
	const char *lang;
	const char *version;
	// Null when init() must succeed silently; otherwise the last line it must log.
	const char *message;
};

std::vector<int> serverIds()
{
	std::list<Server> servers;
	ClientConfig::Instance()->GetServerList(servers);
	std::vector<int> ids;
	for(const Server &server : servers)
		ids.push_back(server.serverid);
	return ids;
}
}

TEST_F(ClientFixture, ReadsServersInFileOrderAndSkipsIncompleteRows)
{
	UseFixture("client/full");
	ClientConfig &config = *ClientConfig::Instance();
	ASSERT_TRUE(config.init());
	EXPECT_TRUE(log.lines().empty());
	// Rows without id, name or URL are left out; any element after the first row
	// counts, and a repeated id is kept.
	EXPECT_EQ(serverIds(), (std::vector<int>{1, 5, 1}));

	// The list starts with a stale entry. Three servers afterwards, not four, show that
	// GetServerList replaces the contents instead of appending.
	std::list<Server> servers = {Server{9, "旧", "http://old/"}};
	config.GetServerList(servers);
	ASSERT_EQ(servers.size(), 3u);
	EXPECT_EQ(servers.front().name, "龙城");
	EXPECT_EQ(servers.front().value, "http://127.0.0.1:8642/");

	EXPECT_EQ(config.GetGateway(), "http://127.0.0.1:8642/gateway");
	EXPECT_EQ(config.GetLang(), "zh-cn");
	EXPECT_EQ(config.GetVersion(), "1.0.3");
	EXPECT_EQ(config.FindResourceConfig("loading_bg"), "ui/loading/bg.png");
	EXPECT_EQ(config.FindResourceConfig("music"), "sound/main.mp3");
	EXPECT_EQ(config.FindResourceConfig("missing"), "");
	EXPECT_EQ(config.FindResourceConfig(""), "");
}

TEST_F(ClientFixture, StopsAtTheFirstMissingPartKeepingWhatCameBefore)
{
	// The kept values reveal the reading order: without a gateway there are no servers, without a
	// language the servers remain, and an empty version still leaves the language.
	const PartialCase cases[] = {
		{"client/second_top_level", 1, "zh-cn", "1.0.3", nullptr},
		{"client/no_lang", 2, "", "", "not find first child element, element name: 'lang'"},
		{"client/empty_version", 1, "zh-cn", "", "attribute failed! attribute name: 'version'"},
		{"client/nested_resources", 1, "zh-cn", "1.0.3", "not find first child element, element name: 'resources_s'"},
		{"client/no_gateway", 0, "", "", "not find first child element, element name: 'gateway'"},
		{"client/missing", 0, "", "", "not find first child element, element name: 'config'"},
	};
	for(const PartialCase &c : cases)
	{
		SCOPED_TRACE(c.fixture);
		// A new instance for each case, so that values from the previous file cannot pass for this
		// one's.
		ClientConfig::Destroy();
		log.clear();
		UseFixture(c.fixture);
		ClientConfig &config = *ClientConfig::Instance();
		EXPECT_EQ(config.init(), c.message == nullptr);
		EXPECT_EQ(serverIds().size(), c.servers);
		EXPECT_EQ(config.GetLang(), c.lang);
		EXPECT_EQ(config.GetVersion(), c.version);
		// Only the last line is compared; a case may log others before it.
		if(c.message)
			EXPECT_EQ(log.lines().back(), c.message);
		else
			EXPECT_TRUE(log.lines().empty());
		// Resources come last, so any failure leaves none of them.
		EXPECT_EQ(config.FindResourceConfig("music"), c.message ? "" : "sound/main.mp3");
	}
}
