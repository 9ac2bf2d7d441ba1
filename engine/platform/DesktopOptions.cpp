/*
 * Turns the command line into option values, skipping the program name at index 0; a repeated
 * login name replaces the earlier one.
 */
#include "engine/platform/DesktopOptions.h"

#include "engine/base/Log.h"

#include <cstring>

namespace eng {

DesktopOptions DesktopOptions::fromArguments(int argc, const char *const *argv)
{
	static const char kLoginName[] = "--login-name=";
	DesktopOptions options;
	for(int i = 1; i < argc; ++i)
	{
		const char *argument = argv[i];
		// sizeof counts the terminating zero, hence the minus 1: "--login-name=Ann" matches on 13
		// characters and leaves "Ann".
		if(std::strncmp(argument, kLoginName, sizeof(kLoginName) - 1) == 0)
			options.loginName = argument + sizeof(kLoginName) - 1;
		else if(std::strcmp(argument, "--no-sound") == 0)
			options.soundAllowed = false;
		else
			log("DesktopOptions: unknown argument %s ignored", argument);
	}
	return options;
}

} // namespace eng
