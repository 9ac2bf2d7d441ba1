#include "Classes/core/LanguageConfig.h"

#include "tests/core/TableFixture.h"

#include <list>

using LanguageFixture = TableFixture;

TEST_F(LanguageFixture, FallsBackToTheKey)
{
	UseFixture("language");
	LanguageConfig &language = *LanguageConfig::GetInstance();
	// Whatever language the configuration names, the Chinese file is read.
	ASSERT_TRUE(language.init("en"));
	EXPECT_EQ(language.FindLang("ENERGY_LESS"), "体力不足，需要%d点体力");
	EXPECT_EQ(language.FindLang("EMPTY_TEXT"), "");
	EXPECT_EQ(language.FindLang("NO_SUCH_KEY"), "NO_SUCH_KEY");
	EXPECT_EQ(language.FindLang("10003"), "10003");
	// Rows without a name never become the empty key.
	EXPECT_EQ(language.FindLang(""), "");
	// Any element after the first row is a row.
	EXPECT_EQ(language.FindLang("CLOSE"), "已关闭");
	EXPECT_EQ(language.GetTexts().size(), 3u);
}

TEST_F(LanguageFixture, NameFilterFindsListedWordsAnywhere)
{
	UseFixture("language");
	LanguageConfig &language = *LanguageConfig::GetInstance();
	ASSERT_TRUE(language.init("zh-cn"));
	// An empty word would refuse every name: it is left out, with a log line.
	EXPECT_EQ(language.GetWords(), (std::list<std::string>{"gm", "管理员", "gm"}));
	EXPECT_TRUE(log.contains("empty word"));

	const std::pair<const char *, bool> cases[] = {
		{"gm", false}, {"agmb", false}, {"小gm", false}, {"超级管理员", false}, {"gM", true}, {"青云剑客", true}, {"", true},
	};
	for(const auto &c : cases)
	{
		SCOPED_TRACE(c.first);
		EXPECT_EQ(language.checkReasonable(c.first), c.second);
	}
}

TEST_F(LanguageFixture, MissingFilesLeaveKeysAndNamesAlone)
{
	UseFixture("language_without_dict");
	LanguageConfig &language = *LanguageConfig::GetInstance();
	EXPECT_TRUE(language.init("zh-cn"));
	EXPECT_TRUE(log.contains("not find first child element, element name: 'dick.plist'"));
	EXPECT_TRUE(language.checkReasonable("gm"));

	LanguageConfig::Destroy();
	log.clear();
	UseFixture("language_missing");
	EXPECT_FALSE(language.init("zh-cn"));
	EXPECT_TRUE(log.contains("not find first child element, element name: 'lang_zh-cn.xml'"));
	// The word list is not read either.
	EXPECT_FALSE(log.contains("dick.plist"));
	EXPECT_EQ(language.FindLang("ENERGY_LESS"), "ENERGY_LESS");
	EXPECT_TRUE(language.checkReasonable("gm"));
}
