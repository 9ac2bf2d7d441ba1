#include "Classes/core/Cailiao.h"

#include "tests/core/ModelFixture.h"

#include "Data.Struct.pb.h"

#include <utility>
#include <vector>

namespace {
using CailiaoFixture = ModelFixture;

struct ParamCase
{
	std::vector<std::pair<uint32_t, uint32_t>> params;
	uint32_t pid, pval;
	const char *why;
};
}

TEST_F(CailiaoFixture, KindMissingFromTheTableKeepsTheStackWithEmptyTexts)
{
	Common::StItemObj msg;
	msg.set_uid(61);
	msg.set_id(1002);
	msg.set_num(14);
	Cailiao stack;
	stack.paseMsg(msg);
	ASSERT_FALSE(stack.name.empty());

	// The same record reused for a kind the table lacks keeps no old text.
	msg.set_id(5555);
	stack.paseMsg(msg);
	EXPECT_EQ(stack.num, 14u);
	EXPECT_TRUE(stack.name.empty() && stack.info.empty());
}

TEST_F(CailiaoFixture, ParameterOfTheStackIsTheLastOne)
{
	const ParamCase cases[] = {
		{{}, 0, 0, "no parameter gives zeros"},
		{{{1, 10}}, 1, 10, "a single parameter"},
		{{{1, 10}, {2, 20}}, 2, 20, "the later of two"},
		{{{1, 10}, {2, 20}, {3, 30}}, 3, 30, "the third of three"},
	};
	for(const ParamCase &c : cases)
	{
		SCOPED_TRACE(c.why);
		Common::StItemObj msg;
		msg.set_uid(61);
		msg.set_id(1001);
		for(const auto &param : c.params)
		{
			Common::StItemParam *added = msg.add_param();
			added->set_pid(param.first);
			added->set_pval(param.second);
		}
		// Start from a stack that held other values, as a reused record would.
		Cailiao stack;
		stack.pid = 99;
		stack.pval = 99;
		stack.paseMsg(msg);
		EXPECT_EQ(stack.pid, c.pid);
		EXPECT_EQ(stack.pval, c.pval);
	}
}
