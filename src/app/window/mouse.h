#pragma once

// The mouse buttons a press on the form can come from.
enum class TMouseButton { mbLeft, mbRight, mbMiddle };
