#pragma once
/// Taps where two buttons' boxes overlap: the pause button and the panel's sound button stand
/// so close that their pictures' boxes share a corner, though the shapes drawn in them do not.

#include <sleigh/sleigh.h>

namespace button_overlap {

/// True when a touch at world point `p` belongs to the button whose box is `button`'s content
/// and whose visible shape is `picture`: anywhere in its box, except where `rival`'s box also
/// holds `p`; there only on the opaque pixels of `picture`. `rival` may be null.
bool claims(const sleigh::Node& button, const sleigh::Sprite& picture, const sleigh::Node* rival,
            sleigh::Vec2 p);

} // namespace button_overlap
