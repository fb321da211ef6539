#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QString>

// Icons drawn from the Material Icons font by codepoint, so they look as named everywhere.
// The font comes from the system package; without it a plain mark stands in for the glyph.
class KwIkon
{
public:
    KwIkon() = delete;

    enum Glif : char16_t {
        ara = 0xe8b6,
        filtre = 0xe152,
        onay = 0xe5ca,
        onayDaire = 0xe86c,
        bilgi = 0xe88f,
        sagOk = 0xe5c8,
        duzenle = 0xe3c9,
        sil = 0xe872,
        takvim = 0xe935,
        iptal = 0xe5c9,
        bina = 0xe0af,
        kategori = 0xe574,
        tutamac = 0xe25d,
        sayfa = 0xe24d,
        klasor = 0xe2c7,
        asagiOk = 0xe5c5,
        geriOk = 0xe5c4,
    };

    // The codepoint of a glyph named as the page records and the icon map name them;
    // 0 for a name the font does not have.
    static char16_t glifKodu(const QString &ad);

    static QString fontYolu();
    // Loads the font once; true when the glyphs can be drawn.
    static bool fontuYukle();
    static QFont font(int pikselBoyu);
    static QPixmap pixmap(char16_t glif, const QColor &renk, int boyut = 24);
    static QIcon ikon(char16_t glif, const QColor &renk, int boyut = 24);
};
