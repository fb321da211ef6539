/*
 * Turns a codepoint into a pixmap or icon of a given colour and size, trying three sources in
 * order: the glyph straight from the font file, text drawn with the font registered in Qt, and a
 * plain ring. The raw font and the family name are looked up once and kept in function-local
 * statics, so later icons pay only for the drawing. An icon known by name goes through glifKodu
 * first, which gives the codepoint that pixmap and ikon take. Drawing needs a running
 * QGuiApplication.
 */
#include "KwIkon.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QRawFont>
#include <QRegularExpression>

namespace {
// The family name fontuYukle settled on; empty means that no icon font was found.
QString &aile()
{
    static QString a;
    return a;
}

// The font file itself. By family name the system's copies of the same font answer too,
// and the one chosen may be the compressed web form, unpacked at the first icon of every
// start.
QRawFont dosyaFontu()
{
    // Kept until the application ends: the font engine must not outlive it.
    static QRawFont *f = nullptr;
    if (!f) {
        // With no file an invalid font is stored and kept, so the file is not looked for again at
        // each icon. Callers have to check isValid().
        f = new QRawFont(QFile::exists(KwIkon::fontYolu()) ? QRawFont(KwIkon::fontYolu(), 24) : QRawFont());
        // Runs while the application object is being destroyed, before ordinary statics are.
        // Resetting the pointer lets a later call load the font afresh instead of using a deleted
        // one.
        qAddPostRoutine([] {
            delete f;
            f = nullptr;
        });
    }
    return *f;
}
} // namespace

namespace {
// The glyphs of the installed font by name. The font has one style only: the names of the
// outlined, rounded and sharp variants resolve to the plain glyph.
const QHash<QString, char16_t> &glifler()
{
    // Built at the first lookup. Two names may share a glyph, as play_circle_fill and
    // play_circle_filled do. A name without an entry here gives 0 even if the font file has a
    // glyph for it.
    static const QHash<QString, char16_t> t {
        { "account_balance", 0xe84f },
        { "add", 0xe145 },
        { "admin_panel_settings", 0xef3d },
        { "alt_route", 0xf184 },
        { "apartment", 0xea40 },
        { "approval", 0xe982 },
        { "arrow_downward", 0xe5db },
        { "arrow_upward", 0xe5d8 },
        { "assessment", 0xe85c },
        { "attach_money", 0xe227 },
        { "auto_fix_high", 0xe663 },
        { "bar_chart", 0xe26b },
        { "battery_charging_full", 0xe1a3 },
        { "battery_full", 0xe1a4 },
        { "battery_saver", 0xefde },
        { "blur_linear", 0xe3a3 },
        { "bubble_chart", 0xe6dd },
        { "business", 0xe0af },
        { "cabin", 0xe589 },
        { "calculate", 0xea5f },
        { "calendar_month", 0xebcc },
        { "calendar_today", 0xe935 },
        { "call_made", 0xe0b2 },
        { "cancel", 0xe5c9 },
        { "category", 0xe574 },
        { "check", 0xe5ca },
        { "check_circle", 0xe86c },
        { "check_circle_outline", 0xe92d },
        { "close", 0xe5cd },
        { "cloud_upload", 0xe2c3 },
        { "code", 0xe86f },
        { "comment_bank", 0xe565 },
        { "compare_arrows", 0xe915 },
        { "construction", 0xea3c },
        { "contacts", 0xe0ba },
        { "content_copy", 0xe14d },
        { "credit_card", 0xe870 },
        { "dark_mode", 0xe51c },
        { "data_array", 0xead1 },
        { "date_range", 0xe916 },
        { "delete", 0xe872 },
        { "delete_sweep", 0xe16c },
        { "delivery_dining", 0xea72 },
        { "description", 0xe873 },
        { "document_scanner", 0xe5fa },
        { "drag_handle", 0xe25d },
        { "edit_note", 0xe745 },
        { "error", 0xe000 },
        { "file_copy", 0xe173 },
        { "fire_extinguisher", 0xf1d8 },
        { "fire_truck", 0xf8f2 },
        { "folder_special", 0xe617 },
        { "format_list_numbered", 0xe242 },
        { "fullscreen", 0xe5d0 },
        { "gas_meter", 0xec19 },
        { "group", 0xe7ef },
        { "group_work", 0xe886 },
        { "help", 0xe887 },
        { "home", 0xe88a },
        { "image", 0xe3f4 },
        { "info", 0xe88e },
        { "lan", 0xeb2f },
        { "list", 0xe896 },
        { "local_gas_station", 0xe546 },
        { "local_shipping", 0xe558 },
        { "location_on", 0xe0c8 },
        { "location_searching", 0xe1b7 },
        { "logout", 0xe9ba },
        { "map", 0xe55b },
        { "money", 0xe57d },
        { "more_horiz", 0xe5d3 },
        { "more_vert", 0xe5d4 },
        { "navigation", 0xe55d },
        { "newspaper", 0xeb81 },
        { "no_stroller", 0xf1af },
        { "notification_add", 0xe399 },
        { "notifications", 0xe7f4 },
        { "notifications_active", 0xe7f7 },
        { "ondemand_video", 0xe63a },
        { "pages", 0xe7f9 },
        { "payment", 0xe8a1 },
        { "payments", 0xef63 },
        { "pending_actions", 0xf1bb },
        { "people", 0xe7fb },
        { "person", 0xe7fd },
        { "person_add", 0xe7fe },
        { "person_outline", 0xe7ff },
        { "person_pin", 0xe55a },
        { "person_remove", 0xef66 },
        { "personal_injury", 0xe6da },
        { "phone", 0xe0cd },
        { "photo_camera", 0xe412 },
        { "pie_chart", 0xe6c4 },
        { "play_circle_fill", 0xe038 },
        { "play_circle_filled", 0xe038 },
        { "play_circle_outline", 0xe039 },
        { "playlist_add", 0xe03b },
        { "print", 0xe8ad },
        { "production_quantity_limits", 0xe1d1 },
        { "qr_code_scanner", 0xf206 },
        { "query_stats", 0xe4fc },
        { "read_more", 0xef6d },
        { "receipt", 0xe8b0 },
        { "receipt_long", 0xef6e },
        { "recent_actors", 0xe03f },
        { "recycling", 0xe760 },
        { "restore", 0xe8b3 },
        { "route", 0xeacd },
        { "scale", 0xeb5f },
        { "schedule", 0xe8b5 },
        { "search", 0xe8b6 },
        { "security", 0xe32a },
        { "settings", 0xe8b8 },
        { "shopping_basket", 0xe8cb },
        { "shopping_cart", 0xe8cc },
        { "show_chart", 0xe6e1 },
        { "signal_wifi_off", 0xe1da },
        { "star", 0xe838 },
        { "supervised_user_circle", 0xe939 },
        { "sync", 0xe627 },
        { "table_chart", 0xe265 },
        { "text_snippet", 0xf1c6 },
        { "timer", 0xe425 },
        { "title", 0xe264 },
        { "train", 0xe570 },
        { "troubleshoot", 0xe1d2 },
        { "upload", 0xf09b },
        { "view_agenda", 0xe8e9 },
        { "view_list", 0xe8ef },
        { "vpn_key", 0xe0da },
        { "warehouse", 0xebb8 },
        { "watch_later", 0xe924 },
        { "water_drop", 0xe798 },
        { "wb_sunny", 0xe430 },
        { "wysiwyg", 0xf1c3 },
    };
    return t;
}
} // namespace

char16_t KwIkon::glifKodu(const QString &ad)
{
    // Only an ending is cut: "home_outlined" becomes "home" and gives 0xe88a. "person_outline"
    // lacks the final d, so it is left whole and finds its own entry, 0xe7ff.
    static const QRegularExpression turev(QStringLiteral("_(outlined|rounded|sharp)$"));
    QString duz = ad;
    duz.remove(turev);
    return glifler().value(duz, 0);
}

QString KwIkon::fontYolu()
{
    return QStringLiteral("/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf");
}

// The search is made once and its outcome kept, success or failure, so a font installed while the
// program runs is found only after a restart. The file is tried before the family name the system
// offers.
bool KwIkon::fontuYukle()
{
    static bool denendi = false;
    if (denendi)
        return !aile().isEmpty();
    denendi = true;
    if (QFile::exists(fontYolu())) {
        const int id = QFontDatabase::addApplicationFont(fontYolu());
        // A font that could not be added has the id -1, which yields an empty list, and the
        // system's families are tried next.
        const QStringList aileler = QFontDatabase::applicationFontFamilies(id);
        if (!aileler.isEmpty())
            aile() = aileler.first();
    }
    if (aile().isEmpty() && QFontDatabase::families().contains(QStringLiteral("Material Icons")))
        aile() = QStringLiteral("Material Icons");
    return !aile().isEmpty();
}

QFont KwIkon::font(int pikselBoyu)
{
    fontuYukle();
    // Without an icon font this is the application's own font, in which the codepoints are not
    // icons; pixmap therefore asks fontuYukle before it draws with it.
    QFont f(aile().isEmpty() ? QGuiApplication::font().family() : aile());
    f.setPixelSize(pikselBoyu);
    return f;
}

QPixmap KwIkon::pixmap(char16_t glif, const QColor &renk, int boyut)
{
    QPixmap pm(boyut, boyut);
    // A new pixmap holds undefined pixels, so it is cleared before anything is drawn.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(renk);
    quint32 glifNo = 0;
    // A copy: setting its size detaches it, and the shared font keeps its 24 pixels for the next
    // caller.
    QRawFont ham = dosyaFontu();
    if (ham.isValid()) {
        ham.setPixelSize(boyut);
        const QList<quint32> no = ham.glyphIndexesForString(QString(QChar(glif)));
        // Index 0 is a font's missing-glyph box. It doubles here as the sign for "not found", so
        // an invalid font and an absent glyph both go on to the next way of drawing.
        glifNo = no.size() == 1 ? no.first() : 0;
    }
    if (glifNo != 0) {
        // Placed as a centred line of text would be: the advance across, the line's
        // height from ascent to descent down.
        const qreal en = ham.advancesForGlyphIndexes({ glifNo }).value(0).x();
        // Ascent and descent are rounded separately to keep the baseline on a whole pixel. With
        // boyut 24, ascent 26 and descent 4, the height is 30, the top lies at -3 and the baseline
        // at 23.
        const qreal boy = qRound(ham.ascent()) + qRound(ham.descent());
        QGlyphRun g;
        g.setRawFont(ham);
        g.setGlyphIndexes({ glifNo });
        g.setPositions({ QPointF(0, 0) });
        p.drawGlyphRun(QPointF(qRound((boyut - en) / 2), qRound((boyut - boy) / 2) + qRound(ham.ascent())), g);
    } else if (fontuYukle()) {
        // Reached when the file's font is invalid or lacks the glyph, so the registered font is
        // loaded only when it is needed.
        p.setFont(font(boyut));
        p.drawText(QRect(0, 0, boyut, boyut), Qt::AlignCenter, QString(QChar(glif)));
    } else {
        // No icon font on this machine: a small ring keeps the layout and the colour.
        p.drawEllipse(QRectF(boyut * 0.2, boyut * 0.2, boyut * 0.6, boyut * 0.6));
    }
    return pm;
}

QIcon KwIkon::ikon(char16_t glif, const QColor &renk, int boyut)
{
    // The icon holds this one size, and QIcon does not enlarge a pixmap: for a bigger icon pass a
    // bigger boyut.
    return QIcon(pixmap(glif, renk, boyut));
}
