/*
 * Builds the administration home as a three-column grid of tiles, each opening a page. The state
 * object holds the tiles as plain maps: its constructor lays down the first six, and
 * yonetimSayfalar() adds one more plus those from the rights menu. The widget must call that
 * before it fills the grid, because the list is read once and tiles added later would not show.
 * Each map then becomes a card whose click pushes its PAGE as a route.
 */
#include "YonetimAnasayfaPage.h"

#include "KwAppBar.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"
#include "KwNavigator.h"
#include "KwTiklanabilir.h"
#include "YonetimYardim.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace YonetimYardim;

namespace {

// The title arrives already translated, while the icon and page are fixed names used as they
// stand.
QVariantMap kutucuk(int id, const QString &baslik, const char *ikon, const char *sayfa)
{
    return { { L("ID"), id }, { L("TITLE"), baslik }, { L("ICON"), L(ikon) }, { L("PAGE"), L(sayfa) } };
}

} // namespace

YonetimAnasayfaPageState::YonetimAnasayfaPageState()
{
    sayfalar = {
        kutucuk(1, dil("doviz_islemleri"), "money", "DovizYonetimiPage"),
        kutucuk(2, dil("PersonelYonetimiPage"), "group", "PersonellerPage"),
        kutucuk(3, dil("yazici_tasarimlari"), "print_outlined", "YaziciTasarimlariPage"),
        kutucuk(4, dil("kategori_yonetimi"), "category", "KategoriYonetimiPage"),
        kutucuk(5, dil("duyuru_haber_yonetim"), "newspaper", "DuyuruHaberYonetimiPage"),
        kutucuk(6, dil("B2b Yetkileri"), "admin_panel_settings", "B2bYetkileriPage"),
    };
}

// It only appends, so a second call would repeat tile 7 and every menu tile.
void YonetimAnasayfaPageState::yonetimSayfalar()
{
    sayfalar << kutucuk(7, dil("BildirimYonetimiPage"), "notification_add_rounded", "BildirimYonetimiPage");
    const QVariantList kayitlar = m_yetki.menuGetirParentID(yonetimGrubu);
    for (const QVariant &v : kayitlar) {
        QVariantMap kayit = v.toMap();
        // The fallback icon is stored under the first key, so the lookup below reads one field.
        // kayit is a copy and the menu's own record stays as it was.
        if (KavDeger::bos(kayit.value(L("PAGE_ION_ICON"))))
            kayit.insert(L("PAGE_ION_ICON"), kayit.value(L("PAGE_FA_ICON")));
        const QString ikon = Static::myIcons().value(metin(kayit.value(L("PAGE_ION_ICON"))), L("pages_outlined"));
        // The records come in Turkish only: a page the language file knows is named in the
        // chosen language, as the home drawer names it; any other by the record's name.
        const QString sayfa = metin(kayit.value(L("PAGE_COMPONENT")));
        // An empty answer or the key itself counts as no translation, and then the record's
        // PAGE_NAME is the title.
        const QString dilde = sayfa.isEmpty() ? QString() : Static::getLangData(sayfa);
        const QString baslik = !dilde.isEmpty() && dilde != sayfa ? dilde : metin(kayit.value(L("PAGE_NAME")));
        sayfalar << QVariantMap { { L("ID"), kayit.value(L("PAGE_ID")) }, { L("TITLE"), baslik }, { L("ICON"), ikon },
            { L("PAGE"), sayfa } };
    }
}

YonetimAnasayfaPage::YonetimAnasayfaPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(L("yonetimAnasayfaPage"));
    m_durum.yonetimSayfalar();
    auto *kolon = new QVBoxLayout(this);
    kolon->setContentsMargins(0, 0, 0, 0);
    kolon->setSpacing(0);
    kolon->addWidget(new KwAppBar(this, dil("_YonetimPage")));
    auto *izgara = new QWidget;
    auto *grid = new QGridLayout(izgara);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    // Tiles run left to right: the seventh, i = 6, lands in row 2, column 0.
    for (int i = 0; i < m_durum.sayfalar.size(); ++i)
        grid->addWidget(sayfaButtonGetir(m_durum.sayfalar.at(i)), i / 3, i % 3);
    // The rounded-up division gives the first row without tiles, here (7 + 2) / 3 = 3 for seven
    // tiles. Stretching that row takes up the spare height and keeps the cards at the top.
    grid->setRowStretch(int(m_durum.sayfalar.size() + 2) / 3, 1);
    kolon->addWidget(KwListeCercevesi::kaydirmali(izgara), 1);
}

QWidget *YonetimAnasayfaPage::sayfaButtonGetir(const QVariantMap &sayfa)
{
    auto *kart = new KwTiklanabilir;
    kart->setObjectName(L("yonetimKutucugu"));
    kart->setProperty("sayfa", sayfa.value(L("PAGE")));
    kart->setFixedHeight(130);
    kart->setFrameShape(QFrame::StyledPanel);
    auto *ic = new QVBoxLayout(kart);
    ic->setContentsMargins(4, 25, 4, 4);
    auto *ikon = new QLabel;
    ikon->setObjectName(L("kutucukIkonu"));
    ikon->setProperty("glif", sayfa.value(L("ICON")));
    ikon->setPixmap(KwIkon::pixmap(KwIkon::glifKodu(metin(sayfa.value(L("ICON")))), Static::renkGetir(), 40));
    ikon->setAlignment(Qt::AlignHCenter);
    ic->addWidget(ikon);
    auto *baslik = KwListeParcalari::etiket(metin(sayfa.value(L("TITLE"))));
    baslik->setObjectName(L("kutucukBasligi"));
    baslik->setAlignment(Qt::AlignCenter);
    baslik->setWordWrap(true);
    baslik->setStyleSheet(QStringLiteral("font-weight:600;"));
    // Two lines at most: the label is as high as two lines of its font.
    baslik->setMaximumHeight(baslik->fontMetrics().lineSpacing() * 2);
    ic->addWidget(baslik);
    ic->addStretch(1);
    // The route is copied into the click handler, since sayfa is a reference that may be gone by
    // then.
    const QString rota = L("/") + metin(sayfa.value(L("PAGE")));
    // The navigator is looked up at the click, not while the page is being built; without one the
    // click does nothing.
    connect(kart, &KwTiklanabilir::tiklandi, this, [this, rota] {
        if (KwNavigator *nav = KwNavigator::of(this))
            nav->pushNamed(rota);
    });
    return kart;
}
