/*
 * Makes a texture from a file's name and the size in its PNG header, without decoding pixels. A
 * missing file gives null, while an existing file with an unreadable header still gives a texture,
 * of size zero.
 */
#include "engine/scene/Texture.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <cstring>

namespace eng {

RefPtr<Texture> Texture::loadFromFile(const std::string &name)
{
	FileUtils &files = FileUtils::getInstance();
	if(name.empty() || !files.isFileExist(name))
		return nullptr;
	std::optional<Size> size = readPngSize(files.getFileData(name));
	if(!size)
		log("Texture: %s is not a PNG image; its size is unknown", name.c_str());
	auto *texture = new Texture(name, size.value_or(Size()));
	texture->autorelease();
	return RefPtr<Texture>(texture);
}

Texture::Texture(const std::string &name, const Size &pixelSize) : name(name), size(pixelSize)
{
}

std::optional<Size> Texture::readPngSize(const std::string &bytes)
{
	static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
	// Signature, chunk length, "IHDR", then width and height, big-endian.
	if(bytes.size() < 24 || std::memcmp(bytes.data(), signature, 8) != 0 || bytes.compare(12, 4, "IHDR") != 0)
		return std::nullopt;
	// Bytes go through unsigned char because a negative char would set the high bits: 00 00 01 80
	// must give 384.
	auto readBigEndian = [&bytes](size_t at) {
		uint32_t value = 0;
		for(size_t i = 0; i < 4; ++i)
			value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
		return value;
	};
	// Signature, length and type take 8 + 4 + 4 bytes, so width starts at 16 and height at 20.
	return Size(static_cast<float>(readBigEndian(16)), static_cast<float>(readBigEndian(20)));
}

} // namespace eng
