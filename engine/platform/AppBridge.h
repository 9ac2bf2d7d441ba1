#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

namespace eng {

struct DesktopOptions;

// The static methods the platform side of the app offers, in a registry
// keyed by class path, method name and type signature, so a lookup can fail
// as it can on a device. Calls run at once on the calling (main) thread and
// are recorded for tests. Callbacks from the platform may arrive on any
// thread; they run on the main thread at the start of the next frame step.
class AppBridge
{
public:
	using Value = std::variant<std::monostate, bool, std::string>;
	using Args = std::vector<std::string>;
	using Method = std::function<Value(const Args &args)>;

	struct Call
	{
		std::string classPath;
		std::string name;
		std::string signature;
		Args args;
		bool found = false;
	};

	static AppBridge &getInstance();
	AppBridge(const AppBridge &) = delete;
	AppBridge &operator=(const AppBridge &) = delete;

	// Registry. A second registration of the same key replaces the first.
	void registerStaticMethod(const std::string &classPath, const std::string &name, const std::string &signature,
		Method method);
	void unregisterStaticMethod(const std::string &classPath, const std::string &name, const std::string &signature);
	bool hasStaticMethod(const std::string &classPath, const std::string &name, const std::string &signature) const;

	// Calls. Each gives nothing when the lookup fails or the method returns
	// another type than asked for (logged).
	std::optional<Value> callStaticMethod(const std::string &classPath, const std::string &name,
		const std::string &signature, const Args &args = {});
	std::optional<std::string> callStaticStringMethod(const std::string &classPath, const std::string &name,
		const std::string &signature, const Args &args = {});
	std::optional<bool> callStaticBooleanMethod(const std::string &classPath, const std::string &name,
		const std::string &signature, const Args &args = {});
	// False when the lookup fails.
	bool callStaticVoidMethod(const std::string &classPath, const std::string &name, const std::string &signature,
		const Args &args = {});

	// The desktop's stand-ins for the app's platform side under `classPath`:
	// "GetUserName" gives the login name, "GetMusicEnable" whether sound is
	// allowed, "GameExit" runs the exit prompt; "ShortText", "LoadEnd",
	// "MoreGame" and "ShowSysDialog" are only recorded.
	void installDesktopDefaults(const std::string &classPath, const DesktopOptions &options);

	// Callbacks into the app, by name: register on the main thread; post from
	// any thread. A posted name without a handler does nothing.
	void registerNativeCallback(const std::string &name, std::function<void()> handler);
	void postNativeCallback(const std::string &name);

	std::vector<Call> getCalls() const;
	// How many recorded calls found the method `name`.
	int countCalls(const std::string &name) const;
	void clearCalls();
	// No methods, no callbacks, no calls. For tests.
	void reset();

private:
	using Key = std::tuple<std::string, std::string, std::string>;

	AppBridge() = default;

	mutable std::mutex mutex;
	std::map<Key, Method> methods;
	std::map<std::string, std::function<void()>> callbacks;
	std::vector<Call> calls;
};

} // namespace eng
