#pragma once

#include <memory>

// The one instance of a feature's logic for the process: made on first use,
// dropped by Destroy (the feature's reset), after which the next use makes a
// fresh one. A logic derives from LogicInstance of itself and, when its
// constructor is private, befriends it. Main thread only.
template <class Logic>
class LogicInstance
{
public:
	static Logic *GetInstance()
	{
		std::unique_ptr<Logic> &instance = Slot();
		if(!instance)
			instance.reset(new Logic());
		return instance.get();
	}
	// Drops the instance; for tests.
	static void Destroy() { Slot().reset(); }

protected:
	LogicInstance() = default;
	~LogicInstance() = default;

private:
	static std::unique_ptr<Logic> &Slot()
	{
		static std::unique_ptr<Logic> instance;
		return instance;
	}
};
