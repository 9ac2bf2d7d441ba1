#pragma once

// The salt of the sign-in hash is a key, not a path: it is read from the
// settings store under SaltSettingKey, and DefaultSalt is what a store without
// the setting gives. Never write it to the log.
struct LoginSecrets
{
	static constexpr const char *SaltSettingKey = "loginsalt";
	static constexpr const char *DefaultSalt = "Qw7!pR2@zX9#mK4$";
};
