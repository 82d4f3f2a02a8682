// Renders a screenful of the interface's parts to a PNG, to look at: a panel with shadow and
// outline, a gradient button, a half-full progress bar, outlined bold Latin and Cyrillic text
// and icons. The file lands in the test's working directory as ui_showcase.png.

#include <filesystem>

#include "engine/render/offscreen_fixture.h"

namespace engine {
namespace {

Colour Hex(uint32_t rgb, float alpha = 1.0f) {
    return {float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f,
            float(rgb & 0xFF) / 255.0f, alpha};
}

PixelRect Rect(float x, float y, float width, float height) {
    return {{x, y}, {x + width, y + height}};
}

DrawText Label(PixelRect rect, std::string utf8, float size, Colour colour) {
    DrawText text;
    text.rect = rect;
    text.utf8 = std::move(utf8);
    text.pixelSize = size;
    text.colour = colour;
    return text;
}

// A label in the game's house style: white, bold, with a dark outline and a drop shadow.
DrawText Heading(PixelRect rect, std::string utf8, float size, Colour outline) {
    DrawText text = Label(rect, std::move(utf8), size, Hex(0xFFFFFF));
    text.weight = size * 0.05f;
    text.outlineWidth = size * 0.09f;
    text.outline = outline;
    text.shadowOffset = size * 0.08f;
    text.shadow = Hex(0x000000, 0.35f);
    return text;
}

DrawText Icon(PixelRect rect, const char* utf8, float size, Colour colour) {
    DrawText text = Label(rect, utf8, size, colour);
    text.font = FontId::Icons;
    return text;
}

DrawList Showcase() {
    DrawList list;

    DrawShape sky;
    sky.rect = Rect(0, 0, 540, 960);
    sky.top = Hex(0x5EC8F2);
    sky.bottom = Hex(0x9B7BF0);
    list.add(sky);

    // The top bar: a coin counter and a settings button.
    DrawShape pill;
    pill.rect = Rect(24, 872, 250, 60);
    pill.cornerRadius = 30;
    pill.top = Hex(0x3A2E6E, 0.85f);
    pill.bottom = Hex(0x2A1F55, 0.85f);
    pill.outlineWidth = 3;
    pill.outline = Hex(0xFFFFFF, 0.35f);
    list.add(pill);
    list.add(Icon(Rect(30, 876, 52, 52), "\xee\x89\xa3", 46, Hex(0xFFC940)));  // U+E263
    DrawText coins = Heading(Rect(88, 872, 176, 60), "12 450", 34, Hex(0x2A1F55));
    coins.horizontal = HorizontalAlign::Left;
    list.add(coins);

    DrawShape settings;
    settings.rect = Rect(452, 868, 64, 64);
    settings.cornerRadius = 18;
    settings.top = Hex(0xFFD54A);
    settings.bottom = Hex(0xF59A1B);
    settings.outlineWidth = 4;
    settings.outline = Hex(0x9A4A00);
    settings.shadowOffset = 5;
    settings.shadowSoftness = 2;
    list.add(settings);
    list.add(Icon(settings.rect, "\xee\xa2\xb8", 44, Hex(0xFFFFFF)));  // U+E8B8

    // The panel.
    DrawShape panel;
    panel.rect = Rect(36, 250, 468, 560);
    panel.cornerRadius = 36;
    panel.top = Hex(0xFFFFFF);
    panel.bottom = Hex(0xE9ECF7);
    panel.outlineWidth = 5;
    panel.outline = Hex(0x2A1F55);
    panel.shadowOffset = 14;
    panel.shadowSoftness = 18;
    panel.shadow = Hex(0x1A1040, 0.45f);
    list.add(panel);

    DrawShape ribbon;
    ribbon.rect = Rect(66, 740, 408, 96);
    ribbon.cornerRadius = 26;
    ribbon.top = Hex(0xFF7A9C);
    ribbon.bottom = Hex(0xE8437A);
    ribbon.outlineWidth = 5;
    ribbon.outline = Hex(0x2A1F55);
    ribbon.shadowOffset = 6;
    ribbon.shadowSoftness = 3;
    ribbon.shadow = Hex(0x1A1040, 0.35f);
    list.add(ribbon);
    list.add(Heading(ribbon.rect, "Treadmill", 50, Hex(0x7A1238)));

    list.add(Icon(Rect(214, 584, 112, 112), "\xee\xad\x83", 112, Hex(0x7B61E8)));  // U+EB43
    for (int i = 0; i < 3; ++i) {
        DrawText star = Icon(Rect(204 + float(i) * 44, 690, 44, 44), "\xee\xa0\xb8", 40,
                             Hex(i < 2 ? 0xFFC940 : 0xC9CCE0));  // U+E838
        star.outlineWidth = 2.5f;
        star.outline = Hex(0x2A1F55);
        list.add(star);
    }

    DrawText russian =
        Label(Rect(72, 500, 396, 90), "Беговая дорожка\nуровень 3", 30, Hex(0x2A1F55));
    russian.weight = 1.2f;
    list.add(russian);

    // A progress bar, half full, with its label over it.
    DrawShape track;
    track.rect = Rect(80, 436, 380, 44);
    track.cornerRadius = 22;
    track.top = Hex(0x2A1F55);
    track.bottom = Hex(0x45388A);
    list.add(track);
    DrawShape progress;
    progress.rect = Rect(84, 440, 372, 36);
    progress.cornerRadius = 18;
    progress.top = Hex(0x9BF05E);
    progress.bottom = Hex(0x3DBE3A);
    progress.fill = 0.5f;
    list.add(progress);
    list.add(Heading(track.rect, "50%", 28, Hex(0x2A1F55)));

    // The gradient button with an icon and an outlined label.
    DrawShape button;
    button.rect = Rect(96, 290, 348, 104);
    button.cornerRadius = 30;
    button.top = Hex(0x7EE05A);
    button.bottom = Hex(0x2FA83A);
    button.outlineWidth = 5;
    button.outline = Hex(0x1B5E20);
    button.shadowOffset = 9;
    button.shadowSoftness = 4;
    button.shadow = Hex(0x0F3D14, 0.6f);
    list.add(button);
    DrawText arrow = Icon(Rect(112, 298, 84, 84), "\xef\x83\xbb", 64, Hex(0xFFFFFF));  // U+F0FB
    arrow.outlineWidth = 4;
    arrow.outline = Hex(0x1B5E20);
    arrow.shadowOffset = 4;
    list.add(arrow);
    list.add(Heading(Rect(180, 290, 244, 104), "UPGRADE", 44, Hex(0x1B5E20)));

    // Wrapped body text below the panel, and text at the sizes the interface uses.
    DrawText note =
        Label(Rect(40, 120, 460, 110), "Clients pay more for a cleaner gym. Клиенты платят больше!",
              26, Hex(0xFFFFFF));
    note.wrap = true;
    note.weight = 1.0f;
    note.outlineWidth = 2.5f;
    note.outline = Hex(0x3A2E6E);
    list.add(note);
    DrawText small = Label(Rect(40, 40, 460, 60), "Small text 20 px, Ёжик", 20, Hex(0x2A1F55));
    small.weight = 0.6f;
    list.add(small);
    return list;
}

TEST_F(OffscreenTest, ShowcaseRendersToPng) {
    const glm::ivec2 size(540, 960);
    const std::vector<uint8_t> pixels = Render(Showcase(), size);
    const std::string path = (std::filesystem::current_path() / "ui_showcase.png").string();
    ASSERT_TRUE(Renderer::SavePng(path, size, pixels)) << path;
    EXPECT_GT(std::filesystem::file_size(path), 10000u);
    EXPECT_LE(renderer->drawCalls(), 1);
}

}  // namespace
}  // namespace engine
