#pragma once

#include <cstddef>
#include <vector>

// Where a table is loaded: on the main thread at launch, before the first
// scene is built (the tables that scene reads), or on the loader thread
// while that scene already runs (all the others).
enum class TableThread
{
	Launch,
	Loader,
};

// Every configuration table of the game, written once: the loads in their
// order with the thread each runs on, and how each table class is emptied.
// Start-up, the loader thread, the data test and the table benchmark all
// walk these lists.
class TableRegistry
{
public:
	// One load: a call that reads one file (or two, where a table class
	// loads them together) into its table.
	struct Load
	{
		// What the load fills, for logs and tests.
		const char *name;
		TableThread thread;
		// The table's own result: false when its file had no root.
		bool (*run)();
		// The rows of each map the load fills; an empty map is a file that
		// gave no row.
		std::vector<size_t> (*rows)();
	};

	// One table class, and how it is emptied (for tests and benchmarks; never
	// while another thread uses it).
	struct Table
	{
		const char *name;
		void (*destroy)();
	};

	// The three launch loads in their order, then the fourteen loader loads
	// in theirs.
	static const std::vector<Load> &Loads();
	static const std::vector<Table> &Tables();

	// Runs the loads of one thread in their order; true when every one
	// returned true (callers at start-up ignore it).
	static bool LoadAll(TableThread thread);
	// Empties every table class.
	static void DestroyAll();
};
