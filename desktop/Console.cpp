/*
 * Turns lines of text into actions on the game's interface and checks what it shows. Lines from a
 * script or from standard input wait in one queue, which poll() drains through execute() until a
 * wait moves resumeAt ahead of the clock or a quit stops it for good. A command that fails prints
 * a line and the run goes on; only expect lines add to the failure count. Without openScript() or
 * useStandardInput() first, poll() finds nothing to run and keeps returning true.
 */
#include "desktop/Console.h"

#include "engine/base/Geometry.h"
#include "engine/base/Log.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/Widget.h"

#include <cstdlib>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <unistd.h>

namespace {

// The rest of the line after `count` words, leading blanks dropped.
std::string Rest(std::istringstream &words)
{
	std::string rest;
	std::getline(words, rest);
	size_t start = rest.find_first_not_of(" \t");
	return start == std::string::npos ? std::string() : rest.substr(start);
}

// What an expect line asks of its widget, from the rest of the line less
// the blanks that end it: nothing (only that it shows), a text, a text in
// double quotes ("" is the empty text), or a drawn image in <>.
struct Expected
{
	enum Kind
	{
		Shown,
		Text,
		Image
	};
	Kind kind = Shown;
	std::string value;
};

Expected ParseExpected(std::string rest)
{
	// Rest() drops only leading blanks, so trailing ones go here, along with the \r of a line that
	// ended in CRLF.
	size_t end = rest.find_last_not_of(" \t\r");
	rest.erase(end == std::string::npos ? 0 : end + 1);
	if(rest.empty())
		return {};
	// A lone quote is both front and back of the string; without the length test it would pass for
	// the empty text instead of the one-character text it is.
	const bool enclosed = rest.size() >= 2;
	if(enclosed && rest.front() == '"' && rest.back() == '"')
		return {Expected::Text, rest.substr(1, rest.size() - 2)};
	if(enclosed && rest.front() == '<' && rest.back() == '>')
		return {Expected::Image, rest.substr(1, rest.size() - 2)};
	return {Expected::Text, rest};
}

// A widget as `screen` would list it: kind, name, its text and its image
// when it has them.
std::string Describe(const eng::Widget &widget)
{
	std::string line = std::string(widget.getKind()) + " \"" + widget.getName() + "\"";
	std::string text = widget.getDisplayText();
	if(!text.empty())
		line += " \"" + text + "\"";
	std::string image = widget.getDisplayImage();
	if(!image.empty())
		line += " <" + image + ">";
	return line;
}

// Why a player cannot see the widget: it, or the nearest ancestor, hidden.
std::string WhyHidden(const eng::Widget &widget)
{
	if(!widget.isVisible())
		return "it is hidden";
	for(const eng::Node *node = widget.getParent(); node; node = node->getParent())
		if(!node->isVisible())
		{
			// An ancestor need not be a widget, and a widget may have no name; both get the
			// general wording.
			auto *named = dynamic_cast<const eng::Widget *>(node);
			return named && !named->getName().empty() ? "\"" + named->getName() + "\" around it is hidden"
			                                           : "a layer around it is hidden";
		}
	// Reached when the widget and its whole parent chain are visible, so no hidden node explains
	// why it was not found.
	return "it is not on the running scene";
}

// The whole word must be a number: "12" passes, while "12px" fails because strtod stops at the p.
// `value` may be written even when the result is false.
bool ParseNumber(const std::string &text, double &value)
{
	if(text.empty())
		return false;
	char *end = nullptr;
	value = std::strtod(text.c_str(), &end);
	return end && *end == '\0';
}

} // namespace

bool Console::openScript(const std::string &path)
{
	std::ifstream file(path);
	if(!file)
		return false;
	for(std::string line; std::getline(file, line);)
		lines.push_back(line);
	// The file is complete in the queue, so poll() can end the run as soon as the queue is empty
	// and the last wait is over.
	inputEnded = true;
	return true;
}

void Console::useStandardInput()
{
	inputFd = STDIN_FILENO;
}

bool Console::poll(double now)
{
	if(inputFd >= 0)
		readStandardInput();
	// Tested again before each line, because the command just run may have been a wait: lines
	// after it stay queued for a later frame.
	while(!quit && now >= resumeAt && !lines.empty())
	{
		std::string line = lines.front();
		lines.pop_front();
		if(!execute(line, now))
			quit = true;
	}
	if(quit)
		return false;
	// A wait on the last line still counts: read at 5 seconds, "wait 2" keeps this true until the
	// clock reaches 7.
	return !(inputEnded && lines.empty() && now >= resumeAt);
}

void Console::readStandardInput()
{
	// Only what is already there: the frame loop must not wait for a typist.
	pollfd ready{inputFd, POLLIN, 0};
	while(!inputEnded && ::poll(&ready, 1, 0) > 0)
	{
		char buffer[4096];
		ssize_t got = ::read(inputFd, buffer, sizeof(buffer));
		if(got <= 0)
		{
			// Zero bytes is the end of input, and an error is treated the same way. The flag also
			// ends the loop, which could otherwise spin on a descriptor that keeps reporting
			// ready.
			inputEnded = true;
			break;
		}
		partial.append(buffer, static_cast<size_t>(got));
	}
	// A read can stop mid-line, so text after the last newline stays in `partial` until the rest
	// arrives: "ta" and then "p ok\n" make one command.
	for(size_t end; (end = partial.find('\n')) != std::string::npos;)
	{
		lines.push_back(partial.substr(0, end));
		partial.erase(0, end + 1);
	}
	// A last line without a newline still runs once the input has ended.
	if(inputEnded && !partial.empty())
	{
		lines.push_back(partial);
		partial.clear();
	}
}

bool Console::execute(const std::string &line, double now)
{
	std::istringstream words(line);
	std::string command;
	if(!(words >> command) || command[0] == '#')
		return true;

	if(command == "quit")
		return false;
	if(command == "tap")
	{
		// Takes all that is left of the line, so the address may contain blanks; type and expect
		// need text after theirs and take a single word.
		std::string address = Rest(words);
		if(!eng::UiDriver::tap(address))
			out << "tap: no visible widget \"" << address << "\"\n";
	}
	else if(command == "touch")
	{
		std::string x, y;
		double px = 0, py = 0;
		if(words >> x >> y && ParseNumber(x, px) && ParseNumber(y, py))
			eng::UiDriver::tapAt(eng::Vec2(static_cast<float>(px), static_cast<float>(py)));
		else
			out << "touch: expected two numbers, as in: touch 480 320\n";
	}
	else if(command == "swipe")
	{
		// A drag from one point to another, as a finger turns a page.
		std::string word[4];
		double point[4] = {};
		bool read = true;
		// Stops parsing at the first missing or malformed number, so a swipe is sent only when all
		// four were read.
		for(int i = 0; i < 4; ++i)
			read = read && words >> word[i] && ParseNumber(word[i], point[i]);
		if(read)
			eng::UiDriver::swipe(eng::Vec2(static_cast<float>(point[0]), static_cast<float>(point[1])),
				eng::Vec2(static_cast<float>(point[2]), static_cast<float>(point[3])));
		else
			out << "swipe: expected four numbers, as in: swipe 300 500 600 500\n";
	}
	else if(command == "type")
	{
		std::string address;
		words >> address;
		std::string text = Rest(words);
		if(address.empty() || !eng::UiDriver::type(address, text))
			out << "type: no visible text field \"" << address << "\"\n";
	}
	else if(command == "expect")
	{
		std::string address;
		words >> address;
		if(address.empty())
		{
			out << "expect: expected a widget, as in: expect btn_start, expect lbl_level 12 or expect "
				   "img_star <ui/star_on.png>\n";
			// A malformed expect counts as failed, so a typing slip in a script cannot pass for a
			// check that held.
			++failedExpects;
		}
		else
			expect(address, Rest(words));
	}
	else if(command == "back")
	{
		if(!eng::UiDriver::pressBack())
			out << "back: nothing listens to the back key\n";
	}
	else if(command == "wait")
	{
		std::string seconds;
		double value = 0;
		// At 10 seconds, "wait 1.5" sets resumeAt to 11.5. A wait of 0 lets the next line run in
		// the same poll().
		if(words >> seconds && ParseNumber(seconds, value) && value >= 0)
			resumeAt = now + value;
		else
			out << "wait: expected seconds, as in: wait 1.5\n";
	}
	else if(command == "screen")
	{
		for(const std::string &shown : eng::UiDriver::dumpScreen())
			out << shown << '\n';
		for(const ScreenSource &source : screenSources)
			for(const std::string &shown : source())
				out << shown << '\n';
		// Marks the end of a listing whose length varies.
		out << "--\n";
	}
	else
		out << "unknown command \"" << command << "\"; commands: " << Commands << "\n";
	out.flush();
	return true;
}

void Console::expect(const std::string &address, const std::string &rest)
{
	// "!WIDGET" holds while nothing visible has the address: a panel closed,
	// an entry taken away.
	if(address.size() > 1 && address[0] == '!')
	{
		const std::string gone = address.substr(1);
		if(eng::Widget *widget = eng::UiDriver::findVisible(gone))
		{
			out << "expect failed: \"" << gone << "\" is on the screen (" << Describe(*widget) << ")\n";
			++failedExpects;
		}
		return;
	}
	const Expected wanted = ParseExpected(rest);
	if(eng::Widget *widget = eng::UiDriver::findVisible(address))
	{
		const bool image = wanted.kind == Expected::Image;
		const std::string shown = image ? widget->getDisplayImage() : widget->getDisplayText();
		// A check that holds prints nothing. The text fetched above does not matter when only
		// visibility was asked.
		if(wanted.kind == Expected::Shown || shown == wanted.value)
			return;
		const char *open = image ? "<" : "\"";
		const char *close = image ? ">" : "\"";
		out << "expect failed: \"" << address << "\" " << (image ? "draws " : "shows ") << open << shown << close
			<< ", not " << open << wanted.value << close << " (" << Describe(*widget) << ")\n";
	}
	else if(eng::Widget *hidden = eng::UiDriver::findAny(address))
		out << "expect failed: \"" << address << "\" is not visible, " << WhyHidden(*hidden) << " ("
			<< Describe(*hidden) << ")\n";
	else
		out << "expect failed: no widget \"" << address << "\" on the screen\n";
	// Shared by the three failures above: wrong content, a hidden widget and no widget at all.
	++failedExpects;
}
