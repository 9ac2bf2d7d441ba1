#pragma once

#include <map>
#include <memory>
#include <typeindex>

// Records of types the holder does not know, one of each type: what a
// command file keeps in a role or a world beyond their own fields, declared
// in its own file. Copying the store copies every record.
class PartStore
{
public:
	PartStore() = default;
	PartStore(const PartStore &other) { *this = other; }
	PartStore(PartStore &&) = default;
	PartStore &operator=(const PartStore &other)
	{
		if(this != &other)
		{
			parts.clear();
			for(const auto &entry : other.parts)
				parts.emplace(entry.first, entry.second->Clone());
		}
		return *this;
	}
	PartStore &operator=(PartStore &&) = default;

	// The record of type T, made with its default value on first use.
	template <class T>
	T &Get()
	{
		std::unique_ptr<Part> &part = parts[typeid(T)];
		if(!part)
			part = std::make_unique<Holder<T>>();
		return static_cast<Holder<T> &>(*part).value;
	}
	// The record of type T, or null before its first use.
	template <class T>
	const T *Find() const
	{
		auto found = parts.find(typeid(T));
		return found == parts.end() ? nullptr : &static_cast<const Holder<T> &>(*found->second).value;
	}

private:
	struct Part
	{
		virtual ~Part() = default;
		virtual std::unique_ptr<Part> Clone() const = 0;
	};
	template <class T>
	struct Holder : Part
	{
		T value{};
		std::unique_ptr<Part> Clone() const override { return std::make_unique<Holder>(*this); }
	};

	std::map<std::type_index, std::unique_ptr<Part>> parts;
};
