#pragma once

#include <thread>

// Fills the configuration tables the login screen does not need on one
// background thread while that screen runs. The tables carry no lock: the
// main thread calls Wait() before its first read of any of them (the
// sign-in path does), and the thread is joined at the latest at exit.
class TableLoader
{
public:
	static TableLoader *GetInstance();

	// The loader thread's loads of the table registry, in their order; every
	// result is ignored (a missing file leaves its table empty and logs).
	static void LoadAll();

	// Starts the thread running LoadAll; nothing while one is already started
	// and not yet waited for.
	void Start();
	// Returns once LoadAll has finished, with every table it filled complete
	// and visible to the caller; at once when no loader was started. Main
	// thread only.
	void Wait();

	TableLoader(const TableLoader &) = delete;
	TableLoader &operator=(const TableLoader &) = delete;

private:
	TableLoader() = default;
	~TableLoader();

	std::thread thread;
};
