// The credits screen's design and handlers: the scroll, the animation and the way back.
#include "screens/frm_credits.h"

#include "assets/pictures.h"
#include "screens/app.h"
#include "screens/screen_chrome.h"
#include "toolkit/jpeg.h"
#include "toolkit/paint.h"

#include <algorithm>
#include <optional>
#include <utility>

#include <sys/stat.h>

namespace quonder {

const char* const CreditsText =
    "VoQ Studios Presents\r\n"
    "\r\n"
    "Quonder\r\n"
    "\r\n"
    "This is a puzzle game of falling pieces, in which every run of three or more "
    "blocks of one colour vanishes.\r\n"
    "\r\n"
    "Whilst it is simple to learn, it takes a steady hand and quick thinking to "
    "master.\r\n"
    "\r\n"
    "Programmer:\r\n"
    "V@ld\r\n"
    "\r\n"
    "Graphic Design:\r\n"
    "VoQ_Zel\r\n"
    "\r\n"
    "Testers:\r\n"
    "V@ld\r\n"
    "VoQ_Zel";

std::string BounceFramePath(const std::string& programFolder, int16_t n) {
    return programFolder + "/Images/Bouncing/bounce" + std::to_string(n) + ".jpg";
}

namespace {

// A frame file as a picture, cut to the boxes' size: a box shows its picture from the top left
// corner, and keeping no more of a large frame keeps the readings small. One that is missing or
// cannot be read gives no picture: its box shows black for that step, and the animation goes on
// with the next frame.
PictureHandle LoadFrame(const std::string& path) {
    std::optional<Surface> frame = ReadJpeg(path);
    if (!frame) return nullptr;
    if (frame->width <= BounceFrameWidth && frame->height <= BounceFrameHeight)
        return MakePicture(std::move(*frame));
    Surface shown(std::min(frame->width, BounceFrameWidth), std::min(frame->height, BounceFrameHeight));
    Blit(shown, 0, 0, *frame, Rect{0, 0, shown.width, shown.height});
    return MakePicture(std::move(shown));
}

} // namespace

frmCredits::frmCredits(quonder::App& program) : Form(program.application), program_(program) {
    Load = [this] { Form_Load(); };
    KeyDown = [this](int16_t KeyCode, int16_t Shift) { Form_KeyDown(KeyCode, Shift); };
    MouseDown = [this](int16_t Button, int16_t Shift, int X, int Y) { Form_MouseDown(Button, Shift, X, Y); };
    MouseMove = [this](int16_t Button, int16_t Shift, int X, int Y) { Form_MouseMove(Button, Shift, X, Y); };
    lblOk.Click = [this] { lblOk_Click(); };
    lblOk.MouseMove = [this](int16_t, int16_t, int, int) { LightUp(lblOk); };
    Timer1.Tick = [this] { Timer1_Timer(); };
    Timer2.Tick = [this] { Timer2_Timer(); };
}

void frmCredits::Design() {
    DesignScreen(*this, LoadPicture(BuiltInPicture::CreditsBackground), true);

    Picture1.Move(24, 24, 422, 505);
    Picture1.BackColor = PanelBlack;
    Picture4.Move(8, 400, BounceFrameWidth, BounceFrameHeight);
    Picture4.BackColor = PanelBlack;
    Picture3.Move(336, 400, BounceFrameWidth, BounceFrameHeight);
    Picture3.BackColor = PanelBlack;
    DesignLabel(lblCredits, {85, 0, 249, 425}, "", Sans(12, true), Alignment::Center, vbHighlightText);

    DesignOkButton(lblOk);

    Timer1.Interval = 100;
    Timer1.Enabled = true;
    Timer2.Interval = 100;
    Timer2.Enabled = true;
}

void frmCredits::Form_Load() {
    Width = Twips(7050);
    lblCredits.Caption = CreditsText;
    lblCredits.Top = Picture1.Height + 10;
    BounceFrame = 1;
}

void frmCredits::Form_KeyDown(int16_t KeyCode, int16_t) {
    if (KeyCode == VK_ESCAPE) BackToMenu();
}

void frmCredits::Form_MouseDown(int16_t, int16_t, int, int) {
    DragForm(*this);
}

void frmCredits::Form_MouseMove(int16_t, int16_t, int, int) {
    Dim({lblOk});
}

void frmCredits::lblOk_Click() {
    BackToMenu();
}

void frmCredits::Timer1_Timer() {
    if (lblCredits.Top < -lblCredits.Height) lblCredits.Top = Picture1.Height + 10;
    lblCredits.Top = lblCredits.Top - 5;
}

void frmCredits::Timer2_Timer() {
    if (BounceFrame == 10) BounceFrame = 1;
    // Both boxes show the same frame: it is read once.
    const PictureHandle frame = FramePicture(BounceFrame);
    Picture4.Picture = frame;
    Picture3.Picture = frame;
    BounceFrame = static_cast<int16_t>(BounceFrame + 1);
}

PictureHandle frmCredits::FramePicture(int16_t n) {
    const std::string path = BounceFramePath(program_.Path, n);
    if (n < 1 || n > static_cast<int16_t>(frames_.size())) return LoadFrame(path);
    FrameReading& last = frames_[static_cast<std::size_t>(n - 1)];
    // A look at the file at every step; only a file that has changed since is read again. Only a
    // regular file can hold a picture: a pipe or a device is never opened.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        last = FrameReading{};
        return nullptr;
    }
    const FileStamp stamp{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
                          static_cast<int64_t>(st.st_size),
                          static_cast<int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
    if (!(last.stamp == stamp)) last = FrameReading{stamp, LoadFrame(path)};
    return last.picture;
}

void frmCredits::BackToMenu() {
    ShowInPlaceOf(program_.frmMenu, *this, PlaceOrder::TopThenLeft);
    Unload();
}

} // namespace quonder
