// The two pictures of the payment window, drawn by the program: a likeness of the phone's
// payment-confirmation screen, and the arrows that point at its rows.
#pragma once

#include <QPixmap>

// Rows of the order picture, from its top edge: the order number and the amount are laid
// over the empty band by the window; the payee row lies below the band.
namespace paypicture {
inline constexpr int Width = 360;
inline constexpr int Height = 232;
inline constexpr int BandTop = 52;
inline constexpr int BandBottom = 168;
inline constexpr int OrderIDRow = 75; // middle of the order number label (65 + 21 / 2)
inline constexpr int PriceRow = 127;  // middle of the amount label (95 + 64 / 2)
inline constexpr int PayeeRow = 196;
inline constexpr int ArrowsWidth = 163;
inline constexpr int ArrowsHeight = 228;
} // namespace paypicture

QPixmap DrawOrderPicture();
QPixmap DrawArrowsPicture();
