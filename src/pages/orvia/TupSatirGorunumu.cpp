/*
 * Builds the widgets and texts of document lines from plain maps, with no state of its own between
 * calls. A line tile takes its texts from metinler(), and its icon and colour from the same two
 * name lookups the legend page uses, so a movement type looks alike in both. The bottom bar shows
 * counts and a total fixed when it is built, and its buttons pass copies of that data to the back
 * object. Clearing goes through a coroutine that asks first and touches the back only if the page
 * is still there.
 */
#include "TupSatirGorunumu.h"

#include "FaturaFisIslemleriTupBack.h"
#include "KavMetin.h"
#include "KwDialogs.h"
#include "KwIkon.h"
#include "KwNavigator.h"
#include "BllTupKimlikKarti.h"
#include "Ortak.h"
#include "Static.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

namespace {

QString metin(const QVariantMap &m, const char *k)
{
    const QVariant v = m.value(L(k));
    return v.isNull() ? QString() : v.toString();
}

// With ters the picture is turned by 180 degrees, so one glyph can serve for two opposite
// directions.
QLabel *ikonEtiketi(char16_t glif, const QColor &renk, int boyut, bool ters = false)
{
    auto *l = new QLabel;
    QPixmap p = KwIkon::pixmap(glif, renk, boyut);
    if (ters) {
        QTransform t;
        t.rotate(180);
        p = p.transformed(t);
    }
    l->setPixmap(p);
    l->setObjectName(L("satirIkonu"));
    return l;
}

// A tile that hands its line to onTap when clicked.
class SatirKutusu : public QWidget
{
public:
    SatirKutusu(QVariantMap satir, std::function<void(const QVariantMap &)> onTap)
        : m_satir(std::move(satir))
        , m_onTap(std::move(onTap))
    {
    }

protected:
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        // onTap is optional, and calling an empty std::function throws, so a tile without one just
        // ignores the click.
        if (e->button() == Qt::LeftButton && m_onTap)
            m_onTap(m_satir);
        QWidget::mouseReleaseEvent(e);
    }

private:
    QVariantMap m_satir;
    std::function<void(const QVariantMap &)> m_onTap;
};

// Its own frame: the bar (and the connection holding the lambda) may go while it asks.
QCoro::Task<void> temizleSor(
    FaturaFisIslemleriTupBack *back, std::function<void(QList<QVariantMap>)> geriDonus, QPointer<QWidget> sayfa)
{
    KwDialogs d;
    // The wait can last as long as the user likes, so everything used after it is a by-value
    // parameter kept in the coroutine's frame.
    const bool evet = co_await d.silmeSor(sayfa, Static::getLangData(L("Uyarı")),
        Static::getLangData(L("tum_detaylar_temizlenecek")));
    // This test must stay before any use of back: the QPointer turns null when the page is
    // destroyed, and back is a raw pointer that is not tracked.
    if (!sayfa || !evet)
        co_return;
    back->detaylariTemizle();
    // The caller gets an empty list, which matches the document just cleared.
    if (geriDonus)
        geriDonus({});
}

} // namespace

// The whole name must match, prefix and letter case included: "fa fa-truck" gives 0xe558, but
// "fa-truck" falls through to 0xf182, as does the empty name of a missing column.
char16_t TupSatirGorunumu::faIkon(const QString &ad)
{
    // the Font Awesome names of the movement types, drawn with the icon font's glyphs
    if (ad == QLatin1String("fa fa-file"))
        return 0xe24d;
    if (ad == QLatin1String("fa fa-arrow-circle-o-down") || ad == QLatin1String("fa fa-arrow-circle-down"))
        return 0xf181;
    if (ad == QLatin1String("fa fa-truck"))
        return 0xe558;
    if (ad == QLatin1String("fa fa-stethoscope"))
        return 0xf109;
    return 0xf182;
}

// Matches the exact name too: "danger-color" gives the red F44336, while an empty or unknown name
// takes the theme colour.
QColor TupSatirGorunumu::cssRengi(const QString &ad)
{
    if (ad == QLatin1String("rose-color"))
        return QColor(0xE9, 0x1E, 0x63);
    if (ad == QLatin1String("purple-color"))
        return QColor(0x9C, 0x27, 0xB0);
    if (ad == QLatin1String("dark-color"))
        return QColor(Qt::black);
    if (ad == QLatin1String("danger-color"))
        return QColor(0xF4, 0x43, 0x36);
    if (ad == QLatin1String("secondary-color"))
        return QColor(0x4C, 0xAF, 0x50);
    if (ad == QLatin1String("warning-color"))
        return QColor(0xFF, 0x57, 0x22);
    return Static::renkGetir();
}

// The label is translated, while buttonID stays the same in every language, so a handler should
// tell the actions apart by buttonID. A set other than 0 or 1 gives an empty list.
QList<QVariantMap> TupSatirGorunumu::eylemler(int set)
{
    // The glyph is stored as a qint64, so whoever reads the map has to turn it back into a
    // char16_t.
    auto eylem = [](const QColor &renk, char16_t ikon, const QString &etiket, const char *id) {
        return QVariantMap { { L("color"), renk }, { L("icon"), qint64(ikon) }, { L("label"), etiket },
            { L("buttonID"), L(id) } };
    };
    if (set == 1)
        return { eylem(QColor(0xB7, 0x1C, 0x1C), KwIkon::sil, Static::getLangData(L("sil")), "sil"),
            eylem(QColor(0x4C, 0xAF, 0x50), KwIkon::bilgi, Static::getLangData(L("Detay")), "detay") };
    if (set == 0)
        return { eylem(Static::renkGetir(), 0xf1d8, Static::getLangData(L("Varsayılan")), "varsayilan"),
            eylem(QColor(Qt::black), KwIkon::sil, Static::getLangData(L("Depozito")), "depozito"),
            eylem(QColor(0xF4, 0x43, 0x36), KwIkon::sil, Static::getLangData(L("Satış")), "satis") };
    return {};
}

// The two leading blanks of the texts set them off from the stock name they follow in the tile.
QString TupSatirGorunumu::alisSatisDepozito(const QVariantMap &satir)
{
    const QVariant v = satir.value(L("LINENO_"));
    // A missing or null LINENO_ counts as 1, which has no text. Text that is no number becomes 0
    // and ends the same way; only 2 and 3 give a label.
    const qint64 tur = v.isNull() ? 1 : v.toLongLong();
    if (tur == 2)
        return Static::getLangData(L("  (Depozito)"));
    if (tur == 3)
        return Static::getLangData(L("  (Satış)"));
    return QString();
}

// Amount and price fall back to 0 when they cannot be read, so a line with gaps still gets its
// texts.
QVariantMap TupSatirGorunumu::metinler(const QVariantMap &satir, bool toplamlar, bool fiyatGorur)
{
    // the whole amount and price: the total is rounded once, after the multiplication, as the
    // document's total is
    const double miktar = Ortak::sayiGirdisi(satir.value(L("AMOUNT"))).value_or(0);
    // An amount of 8 at 0.125 makes exactly 1; with the price rounded to 0.13 beforehand it would
    // make 1.04.
    const double fiyat = Ortak::sayiGirdisi(satir.value(L("PRICE"))).value_or(0);
    QString tutar = Ortak::formatMoney(miktar) + L(" ") + metin(satir, "UNITLINE_NAME") + L(" ");
    // Without the right to see prices the text stops after the amount and the unit.
    if (fiyatGorur)
        tutar += L("X ") + Ortak::formatMoney(fiyat);
    // Both flags are needed for a total. The empty string is the sign by which satir() knows that
    // there is none to show.
    const QString toplam = toplamlar && fiyatGorur ? L("₺") + Ortak::formatMoney(miktar * fiyat) : QString();
    return { { L("tutar"), tutar }, { L("toplam"), toplam } };
}

// The total label is made before the branches so that each kind can style it, but it joins the
// layout after them, which puts it to the right of the texts. The tile keeps its own copy of the
// line for onTap.
QWidget *TupSatirGorunumu::satir(const QString &tur, const QVariantMap &satir, Secenekler s)
{
    const QVariantMap m = metinler(satir, s.toplamlar, FaturaFisIslemleriTupBack::fiyatGorur());
    auto *kutu = new SatirKutusu(satir, s.onTap);
    // The style sheet of a gas line selects the tile by this name, so the two must change
    // together.
    kutu->setObjectName(L("tupSatiri"));
    auto *h = new QHBoxLayout(kutu);
    auto *sol = new QVBoxLayout;
    h->addLayout(sol, 1);
    auto *toplam = new QLabel(m.value(L("toplam")).toString());
    toplam->setObjectName(L("satirToplami"));
    toplam->setVisible(!toplam->text().isEmpty());

    if (tur == QLatin1String("GAZ")) {
        // Written as "not above zero", so a price of 0 and a negative one both count as unpriced;
        // such a line is drawn white on black.
        const bool fiyatsiz = !(Ortak::inputFormatMoney(satir.value(L("PRICE"))) > 0);
        // Asks the style to paint the sheet's background on this plain widget. The #tupSatiri
        // selector keeps the black from being applied to the labels inside.
        kutu->setAttribute(Qt::WA_StyledBackground, true);
        if (fiyatsiz)
            kutu->setStyleSheet(L("#tupSatiri { background: black; }"));
        h->setContentsMargins(24, 2, 8, 2);
        auto *ad = new QLabel(metin(satir, "STOCK_NAME"));
        ad->setObjectName(L("satirBasligi"));
        ad->setStyleSheet(fiyatsiz ? L("font-style: italic; color: white;") : L("font-style: italic;"));
        sol->addWidget(ad);
        auto *tutar = new QLabel(m.value(L("tutar")).toString());
        tutar->setObjectName(L("satirTutari"));
        tutar->setStyleSheet(L("font-style: italic; color: red;"));
        sol->addWidget(tutar);
        toplam->setStyleSheet(L("font-style: italic; color: red;"));
    } else if (tur == QLatin1String("TUP")) {
        auto *baslik = new QWidget;
        auto *bh = new QHBoxLayout(baslik);
        bh->setContentsMargins(0, 0, 0, 0);
        // The ikon option governs more than the icon: without it the sale kind further down is
        // left out as well.
        if (s.ikon)
            bh->addWidget(ikonEtiketi(faIkon(metin(satir, "TH_FA_ICON")), cssRengi(metin(satir, "TH_CSS_CLASS")), 18));
        auto *ad = new QLabel(metin(satir, "STOCK_NAME") + L(" ") + metin(satir, "TH_KISA_KOD"));
        ad->setObjectName(L("satirBasligi"));
        ad->setStyleSheet(L("color: %1;").arg(Static::renkGetir().name()));
        bh->addWidget(ad);
        const QString tur2 = s.ikon ? alisSatisDepozito(satir) : QString();
        if (!tur2.isEmpty()) {
            auto *t = new QLabel(tur2);
            t->setObjectName(L("satisTuru"));
            t->setStyleSheet(L("color: red; font-weight: 600;"));
            bh->addWidget(t);
        }
        bh->addStretch(1);
        // The heading sits in a scroll area of its own, so a long stock name scrolls instead of
        // forcing the tile wider.
        auto *kaydir = new QScrollArea;
        kaydir->setFrameShape(QFrame::NoFrame);
        kaydir->setWidgetResizable(true);
        kaydir->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        kaydir->setWidget(baslik);
        // The height comes from the finished heading, so this must come after its labels are
        // added; a label added later would not be counted.
        kaydir->setFixedHeight(baslik->sizeHint().height() + 4);
        sol->addWidget(kaydir);
        // The bold tags make this label rich text, so the translated caption and the serial
        // numbers are escaped. A serial such as A<1 would otherwise be read as the start of a tag.
        auto *seri = new QLabel(L("<b>") + Static::getLangData(L("Seri / Barkod: ")).toHtmlEscaped() + L("</b>")
            + QString(metin(satir, "SERI_NO_URETICI") + L(" / ") + metin(satir, "SPECODE2")).toHtmlEscaped());
        seri->setObjectName(L("seriBarkod"));
        sol->addWidget(seri);
        auto *tutar = new QLabel(m.value(L("tutar")).toString());
        tutar->setObjectName(L("satirTutari"));
        sol->addWidget(tutar);
    } else {
        auto *baslik = new QHBoxLayout;
        // A TRCODE of 1 turns the icon upside down; any other value, or a missing one (read as 0),
        // leaves it upright.
        baslik->addWidget(ikonEtiketi(0xe1a1, QColor(0x9C, 0x27, 0xB0), 18, satir.value(L("TRCODE")).toLongLong() == 1));
        auto *ad = new QLabel(metin(satir, "STOCK_NAME"));
        ad->setObjectName(L("satirBasligi"));
        baslik->addWidget(ad, 1);
        sol->addLayout(baslik);
        auto *tutar = new QLabel(m.value(L("tutar")).toString());
        tutar->setObjectName(L("satirTutari"));
        sol->addWidget(tutar);
    }
    h->addWidget(toplam);
    return kutu;
}

// The bar is a snapshot: counts, total and the copies held by its buttons do not follow later
// changes of the document, so the bar has to be built again after one.
QWidget *TupSatirGorunumu::altCubuk(FaturaFisIslemleriTupBack *back, qint64 kaynakDepoNr,
    const QList<QVariantMap> &eklenemeyenler, const LINE_DETAILS &detaylar,
    std::function<void(QList<QVariantMap>)> geriDonus, qint64 trCode)
{
    auto *cubuk = new QWidget;
    cubuk->setObjectName(L("tupAltCubuk"));
    cubuk->setAttribute(Qt::WA_StyledBackground, true);
    cubuk->setStyleSheet(L("#tupAltCubuk { background: #EEEEEE; }"));
    auto *h = new QHBoxLayout(cubuk);
    qint64 tupSayisi = 0;
    // Only lines whose SPECODE is TUP are counted: three TUP lines and two GAZ lines show 3.
    for (const M_ORDER_LINE &s : detaylar.DETAYLAR)
        if (s.metin(L("SPECODE")) == QLatin1String("TUP"))
            ++tupSayisi;
    auto *eklenen = new QPushButton(QString::number(tupSayisi));
    eklenen->setObjectName(L("eklenenButonu"));
    eklenen->setIcon(KwIkon::ikon(KwIkon::bilgi, Static::renkGetir(), 18));
    auto *reddedilen = new QPushButton(QString::number(eklenemeyenler.size()));
    reddedilen->setObjectName(L("eklenemeyenButonu"));
    reddedilen->setIcon(KwIkon::ikon(0xe002, QColor(0xF4, 0x43, 0x36), 18));
    h->addWidget(eklenen);
    h->addWidget(reddedilen);
    h->addStretch(1);
    // detaylar is a reference here, but capturing it by value copies the object, so the button
    // does not depend on the caller's one staying alive. It passes -1 and an empty list where the
    // refused button passes the depot and the refused lines.
    QObject::connect(eklenen, &QPushButton::clicked, cubuk, [back, detaylar, geriDonus] {
        back->tupKalemleri(4, -1, {}, detaylar, geriDonus);
    });
    QObject::connect(reddedilen, &QPushButton::clicked, cubuk,
        [back, kaynakDepoNr, eklenemeyenler, detaylar, geriDonus, trCode] {
            back->tupKalemleri(1, kaynakDepoNr, eklenemeyenler, detaylar, geriDonus, trCode);
        });
    // Two conditions must hold together: the module is MU and the user may see prices.
    if (back->modul() == QLatin1String("MU") && FaturaFisIslemleriTupBack::fiyatGorur()) {
        auto *toplam = new QLabel(L("₺ ") + Ortak::formatMoney(detaylar.GENEL_TOPLAM));
        toplam->setObjectName(L("belgeToplami"));
        toplam->setStyleSheet(L("color: #FF5722; font-weight: bold; font-size: 16px;"));
        h->addWidget(toplam);
    }
    h->addWidget(new QLabel(L("  |")));
    auto *temizle = new QPushButton;
    temizle->setObjectName(L("temizleButonu"));
    temizle->setIcon(KwIkon::ikon(KwIkon::sil, QColor(0xF4, 0x43, 0x36), 18));
    temizle->setFlat(true);
    h->addWidget(temizle);
    // The raw cubuk pointer can be used because cubuk is also the context of the connection, which
    // ends when the bar is destroyed.
    QObject::connect(temizle, &QPushButton::clicked, cubuk, [back, geriDonus, cubuk] {
        // the question stands on the page that holds the bar: a redraw meanwhile replaces the
        // bar, and the answer still counts while the page (and its lines) lives
        QWidget *sayfa = cubuk->parentWidget() ? cubuk->parentWidget() : cubuk;
        // The returned task is dropped on purpose of nothing waiting for it; a QCoro coroutine
        // starts at once and carries on by itself.
        temizleSor(back, geriDonus, QPointer<QWidget>(sayfa));
    });
    return cubuk;
}

// With no movement types for the module the page still has its heading and its close button.
QWidget *TupSatirGorunumu::kisaltmaSayfasi(const QString &modul)
{
    auto *sayfa = new QWidget;
    sayfa->setObjectName(L("kisaltmalar"));
    auto *v = new QVBoxLayout(sayfa);
    auto *baslik = new QLabel(Static::getLangData(L("Kısaltmalar")));
    baslik->setStyleSheet(L("font-weight: bold;"));
    v->addWidget(baslik);
    auto *icerik = new QWidget;
    auto *liste = new QVBoxLayout(icerik);
    // The legend rows name their columns FA_ICON and CSS_CLASS, where document lines use
    // TH_FA_ICON and TH_CSS_CLASS; both go through the same lookups.
    for (const QVariantMap &t : BllTupKimlikKarti().getSabitTupHareketler({ { L("MODUL_KODU"), modul } })) {
        auto *satir = new QWidget;
        satir->setObjectName(L("kisaltmaSatiri"));
        satir->setAttribute(Qt::WA_StyledBackground, true);
        satir->setStyleSheet(L("#kisaltmaSatiri { border-bottom: 1px solid #DDDDDD; }"));
        auto *h = new QHBoxLayout(satir);
        // One colour is used for both the icon and the name, so the two always match in a row.
        const QColor renk = cssRengi(metin(t, "CSS_CLASS"));
        h->addWidget(ikonEtiketi(faIkon(metin(t, "FA_ICON")), renk, 18));
        auto *yazilar = new QVBoxLayout;
        auto *ad = new QLabel(metin(t, "ADI"));
        ad->setStyleSheet(L("color: %1;").arg(renk.name()));
        yazilar->addWidget(ad);
        yazilar->addWidget(new QLabel(metin(t, "KISA_KOD")));
        h->addLayout(yazilar, 1);
        liste->addWidget(satir);
    }
    liste->addStretch(1);
    auto *kaydir = new QScrollArea;
    kaydir->setFrameShape(QFrame::NoFrame);
    kaydir->setWidgetResizable(true);
    kaydir->setWidget(icerik);
    v->addWidget(kaydir, 1);
    auto *kapat = new QPushButton(Static::getLangData(L("Kapat")));
    kapat->setObjectName(L("kapatButonu"));
    // Closes without a result, as the legend is only read.
    QObject::connect(kapat, &QPushButton::clicked, sayfa, [sayfa] { kwSayfaKapat(sayfa); });
    v->addWidget(kapat);
    return sayfa;
}

// modul is taken by value and the dialog object is local, so both live in the coroutine's frame
// while the modal page is awaited.
QCoro::Task<void> TupSatirGorunumu::kisaltmaDetaylari(QWidget *context, QString modul)
{
    KwDialogs d;
    co_await d.showPageInModal(context, kisaltmaSayfasi(modul));
}
