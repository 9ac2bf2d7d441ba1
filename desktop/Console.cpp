#include "desktop/Console.h"

#include "engine/base/Geometry.h"
#include "engine/base/Log.h"
#include "engine/ui/UiDriver.h"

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
	while(!quit && now >= resumeAt && !lines.empty())
	{
		std::string line = lines.front();
		lines.pop_front();
		if(!execute(line, now))
			quit = true;
	}
	if(quit)
		return false;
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
			inputEnded = true;
			break;
		}
		partial.append(buffer, static_cast<size_t>(got));
	}
	for(size_t end; (end = partial.find('\n')) != std::string::npos;)
	{
		lines.push_back(partial.substr(0, end));
		partial.erase(0, end + 1);
	}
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
		std::string name = Rest(words);
		if(!eng::UiDriver::tap(name))
			out << "tap: no visible widget \"" << name << "\"\n";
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
	else if(command == "type")
	{
		std::string name;
		words >> name;
		std::string text = Rest(words);
		if(name.empty() || !eng::UiDriver::type(name, text))
			out << "type: no visible text field \"" << name << "\"\n";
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
		if(words >> seconds && ParseNumber(seconds, value) && value >= 0)
			resumeAt = now + value;
		else
			out << "wait: expected seconds, as in: wait 1.5\n";
	}
	else if(command == "screen")
	{
		for(const std::string &shown : eng::UiDriver::dumpScreen())
			out << shown << '\n';
		out << "--\n";
	}
	else
		out << "unknown command \"" << command << "\"; commands: tap NAME, touch X Y, type NAME TEXT, back, wait "
			   "SECONDS, screen, quit\n";
	out.flush();
	return true;
}
