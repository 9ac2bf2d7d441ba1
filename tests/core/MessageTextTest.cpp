/*
 * Runs MessageText::Check over a table of texts and compares both its verdict and the string it
 * hands back for sending. Trimming comes first, so blanks at the ends neither count towards the
 * length nor make a text invalid, while a tab or carriage return inside does. The string is filled
 * in for refused texts as well, trimmed but otherwise unchanged.
 */
#include "Classes/core/MessageText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using MessageText::Verdict;

struct Case
{
	std::string text;
	Verdict verdict;
	std::string sent;
	const char *why;
};

TEST(MessageText, ATextIsTrimmedAndCheckedAsItIsSent)
{
	const std::string longest(MessageText::MaxBytes, 'a');
	// 100 three-byte characters are the whole allowance.
	std::string hundred;
	for(int i = 0; i < 100; ++i)
		hundred += "好";
	// The literals are split after \xa0 and \x85 because b is a hex digit and would be read as
	// part of the escape. The row with a zero byte states its length, 3, since a plain C string
	// would end after the first a.
	const Case cases[] = {
		{"你好", Verdict::Ok, "你好", "a plain text"},
		{"  \t你好，切磋一下？\r\n ", Verdict::Ok, "你好，切磋一下？", "blanks at both ends go"},
		{"第一行\n第二行", Verdict::Ok, "第一行\n第二行", "a line break inside stays"},
		{"a\xc2\xa0" "b", Verdict::Ok, "a\xc2\xa0" "b", "a no-break space is no control"},
		{"\xf0\x9f\x98\x80", Verdict::Ok, "\xf0\x9f\x98\x80", "four bytes, in range"},
		{longest, Verdict::Ok, longest, "exactly the allowance"},
		{hundred, Verdict::Ok, hundred, "a hundred Chinese characters"},
		{"  " + longest + "\n", Verdict::Ok, longest, "the blanks do not count"},
		{"", Verdict::Empty, "", "nothing"},
		{" \n\t ", Verdict::Empty, "", "blanks alone"},
		{longest + "a", Verdict::TooLong, longest + "a", "a byte too many"},
		{hundred + "好", Verdict::TooLong, hundred + "好", "a character too many"},
		{"a\tb", Verdict::Invalid, "a\tb", "a tab inside"},
		{"a\rb", Verdict::Invalid, "a\rb", "a carriage return inside"},
		{std::string("a\0b", 3), Verdict::Invalid, std::string("a\0b", 3), "a zero byte"},
		{"a\x1b[2Jb", Verdict::Invalid, "a\x1b[2Jb", "an escape sequence"},
		{"a\x7f", Verdict::Invalid, "a\x7f", "delete"},
		{"a\xc2\x85" "b", Verdict::Invalid, "a\xc2\x85" "b", "a C1 control (next line)"},
		{"\xe4\xbd", Verdict::Invalid, "\xe4\xbd", "a character cut short"},
		{"\xbd\xa0", Verdict::Invalid, "\xbd\xa0", "continuation bytes alone"},
		{"\xc0\xaf", Verdict::Invalid, "\xc0\xaf", "an overlong slash"},
		{"\xe0\x80\xaf", Verdict::Invalid, "\xe0\x80\xaf", "an overlong three-byte form"},
		{"\xed\xa0\x80", Verdict::Invalid, "\xed\xa0\x80", "a surrogate half"},
		{"\xf4\x90\x80\x80", Verdict::Invalid, "\xf4\x90\x80\x80", "above U+10FFFF"},
		{"\xff", Verdict::Invalid, "\xff", "a byte UTF-8 never uses"},
		{longest + "\x01", Verdict::Invalid, longest + "\x01", "too long and a control: the control is told"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		// Starts with other content, so a Check that left the string untouched would fail, the
		// empty texts included.
		std::string sent = "left over";
		EXPECT_EQ(MessageText::Check(c.text, sent), c.verdict);
		EXPECT_EQ(sent, c.sent);
	}
}

} // namespace
