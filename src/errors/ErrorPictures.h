#pragma once

#include <QImage>

// The error window's two pictures, drawn for this product.
namespace error_pictures {

// A white field in a blue frame, with a blue band at the left that carries
// the suite's name.
QImage Background(int width, int height);

// A navy disc with a white exclamation mark.
QImage Exclamation(int width, int height);

} // namespace error_pictures
