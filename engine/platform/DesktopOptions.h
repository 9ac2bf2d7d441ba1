#pragma once

#include <functional>
#include <string>

namespace eng {

// What the platform would tell the app on a device, given on the desktop
// command line: --login-name=NAME, --no-sound. The exit prompt ends the run.
struct DesktopOptions
{
	std::string loginName;
	bool soundAllowed = true;
	// Runs when the app asks for the platform's exit prompt.
	std::function<void()> exitPrompt;

	// Unknown arguments are logged and skipped.
	static DesktopOptions fromArguments(int argc, const char *const *argv);
};

} // namespace eng
