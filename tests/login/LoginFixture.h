#pragma once

#include "tests/support/ClientFixture.h"

class LoadingScene;

// The client on its login road: the whole client of ClientFixture, and the
// login screen while it shows.
class LoginFixture : public ClientFixture
{
public:
	using ClientFixture::ClientFixture;

	// The login screen of the running scene, or null once it has gone.
	static LoadingScene *LoginScreen();
};
