/*
 * Shows the print designs as a list whose rows can be edited or deleted, and opens the editor for
 * a new one. The state object loads the rows and carries out the actions; a finished load emits
 * degisti, on which the page rebuilds the whole list from the state. After a confirmed deletion or
 * a successful save the rows are loaded again, so the list is not patched in place.
 */
#include "YaziciTasarimlariPage.h"

#include "BaglantiAcici.h"
#include "KavDeger.h"
#include "KurulumAyarlari.h"
#include "KwAppBar.h"
#include "KwDialogs.h"
#include "KwIkon.h"
#include "KwKaydedilmemis.h"
#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"
#include "KwSlidableListView.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "YonetimYardim.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace YonetimYardim;

YaziciTasarimlariPageState::YaziciTasarimlariPageState(QObject *parent)
    : QObject(parent)
    , m_http(std::make_shared<KavHttp>())
    , m_back(m_http)
{
}

QCoro::Task<void> YaziciTasarimlariPageState::yaziciTasarimlariMetod()
{
    // The page can close during the request; no member may be touched after the wait until this
    // pointer has been checked.
    QPointer<YaziciTasarimlariPageState> ben(this);
    const std::optional<QList<QVariantMap>> gelen = co_await m_back.yaziciTasarimlariGetir();
    if (!ben)
        co_return;
    // A failure sets only the flag and keeps the old rows. An empty list is a success and does
    // clear them.
    yuklemeHatasi = !gelen;
    if (gelen)
        satirlar = *gelen;
    Q_EMIT degisti();
}

// One entry for the buttons, taps and slides of the list. Deleting needs a row and does nothing
// without one; editing without a row opens a new design. Other button IDs are ignored.
QCoro::Task<void> YaziciTasarimlariPageState::yaziciTasarimlariClick(std::optional<QVariantMap> row, QString buttonID)
{
    QPointer<YaziciTasarimlariPageState> ben(this);
    if (buttonID == L("btnSil") && row) {
        KwDialogs d;
        const bool evet
            = co_await d.silmeSor(baglam, dil("Uyarı"), dil("Kayıt silinecektir. Devam etmek istiyor musunuz?"));
        // ben is tested again after each wait, because the page may close while the question, the
        // request or the editor is open.
        if (!ben || !evet)
            co_return;
        const IslemSonucu cevap = co_await m_back.yaziciTasarimSil(KavDeger::tamsayi(row->value(L("ID")), -1));
        if (!ben)
            co_return;
        // the row staying in the list does not say why
        if (!cevap.basarili())
            KwDialogs::snackBar(dil("uyari"), kwIslemHatasi(dil("Tasarım silinemedi."), cevap), 4000);
        // The rows are loaded again after a refusal as well, so the list shows what the service
        // holds now.
        co_await yaziciTasarimlariMetod();
    } else if (buttonID == L("btnDuzenle")) {
        // Without a row the value is an invalid QVariant; the editor's registration takes anything
        // but a map as a request for a new design.
        const QVariantMap a { { L("tasarim"), row ? QVariant(*row) : QVariant() } };
        const QVariant sonuc = co_await SayfaKayitlari::modalAc(baglam, L("YaziciTasarimiEkleGuncellePage"), a);
        // Dismissed: nothing was saved.
        if (!ben || sonuc.typeId() != QMetaType::Bool || !sonuc.toBool())
            co_return;
        // Success is reported here, since the editor reports only a refusal and closes itself
        // after saving.
        KwDialogs::snackBar(dil("bilgi"), dil("islem_basarili"), 2000);
        co_await yaziciTasarimlariMetod();
    }
}

QString YaziciTasarimlariPageState::altBaslik(const QVariantMap &row)
{
    return dil("kagit_genislik") + L(" :") + metin(row.value(L("PAPER_WITH")));
}

// Gives the help address from the settings, or an empty one unless it is a valid http or https
// address with a host. A bare "yardim.html" has no scheme and is turned down; "HTTPS" passes, as
// QUrl lowers the scheme.
QUrl YaziciTasarimlariPageState::yardimAdresi()
{
    const QUrl u(KurulumAyarlari::deger(L("YAZICI_TASARIM_YARDIM_ADRESI")).trimmed(), QUrl::StrictMode);
    if (!u.isValid() || (u.scheme() != L("https") && u.scheme() != L("http")) || u.host().isEmpty())
        return QUrl();
    return u;
}

// The address is read and checked again at the press; an empty one returns false without reaching
// the opener.
bool YaziciTasarimlariPageState::yardimAc()
{
    const QUrl u = yardimAdresi();
    return !u.isEmpty() && BaglantiAcici::aktif().ac(u);
}

YaziciTasarimlariPage::YaziciTasarimlariPage(QWidget *parent)
    : QWidget(parent)
    , m_durum(new YaziciTasarimlariPageState(this))
{
    setObjectName(L("yaziciTasarimlariPage"));
    m_durum->baglam = this;
    auto *cerceve = new KwListeCercevesi(this, dil("yazici_tasarimlari"));
    QPointer<YaziciTasarimlariPageState> s(m_durum);
    // Decided once, while the page is built: without a usable address there is no help button.
    if (!YaziciTasarimlariPageState::yardimAdresi().isEmpty()) {
        QToolButton *yardim = cerceve->baslikCubugu()->ikonAksiyonu(KwIkon::glifKodu(L("help")), L("yardimButonu"));
        connect(yardim, &QToolButton::clicked, this, [] { YaziciTasarimlariPageState::yardimAc(); });
    }
    QToolButton *ekle = cerceve->baslikCubugu()->ikonAksiyonu(KwIkon::glifKodu(L("add")), L("yeniTasarim"));
    connect(ekle, &QToolButton::clicked, this, [s] {
        if (s)
            s->yaziciTasarimlariClick(std::nullopt, L("btnDuzenle"));
    });
    m_liste = cerceve->listeEkle(true);
    // The redraw clears the row widgets, so it is queued to run after the code that led to the
    // signal, perhaps a row's own click handler, has returned.
    connect(m_durum, &YaziciTasarimlariPageState::degisti, this, &YaziciTasarimlariPage::yaziciTasarimlariGetir,
        Qt::QueuedConnection);
    // The first load starts from the event loop, after the constructor has finished.
    QTimer::singleShot(0, this, [s] {
        if (s)
            s->yaziciTasarimlariMetod();
    });
}

// Draws the rows the state already holds and asks the service for nothing. It starts from an empty
// layout each time.
void YaziciTasarimlariPage::yaziciTasarimlariGetir()
{
    KwListeCercevesi::temizle(m_liste);
    QPointer<YaziciTasarimlariPageState> s(m_durum);
    // The error entry, which offers another try, stands above the rows of the last good load;
    // those are still drawn below it.
    if (m_durum->yuklemeHatasi)
        KwListeCercevesi::yuklemeHatasiEkle(m_liste, [s] {
            if (s)
                s->yaziciTasarimlariMetod();
        });
    // Every row widget gets the full list together with its own index, so the list is converted
    // once, before the loop.
    QVariantList satirlar;
    for (const QVariantMap &r : m_durum->satirlar)
        satirlar << r;
    const QColor yesil(0x4c, 0xaf, 0x50), kirmizi(0xf4, 0x43, 0x36);
    const QList<KwSlidableListView::Eylem> bas { { yesil, KwIkon::ikon(KwIkon::glifKodu(L("settings")), Qt::white),
        dil("duzenle"), L("btnDuzenle") } };
    const QList<KwSlidableListView::Eylem> son { { kirmizi,
        KwIkon::ikon(KwIkon::glifKodu(L("delete_sweep")), Qt::white), dil("sil"), L("btnSil") } };
    for (int i = 0; i < m_durum->satirlar.size(); ++i) {
        // A copy, because the callbacks below keep it: a reload may replace the state's rows
        // before they run.
        const QVariantMap r = m_durum->satirlar.at(i);
        // Separators stand only between rows: three rows get two.
        if (i > 0)
            KwListeCercevesi::ayracEkle(m_liste);
        auto *icerik = new QWidget;
        auto *yatay = new QHBoxLayout(icerik);
        auto *ikon = new QLabel;
        ikon->setPixmap(KwIkon::pixmap(KwIkon::glifKodu(L("print")), Static::renkGetir(), 28));
        yatay->addWidget(ikon);
        auto *kolon = new QVBoxLayout;
        auto *ad = KwListeParcalari::etiket(metin(r.value(L("NAME"))));
        ad->setObjectName(L("NAME"));
        // Plain text, so that markup in a design's name is shown as typed and not rendered.
        ad->setTextFormat(Qt::PlainText);
        ad->setStyleSheet(L("font-weight: 600;"));
        kolon->addWidget(ad);
        auto *alt = new QLabel(YaziciTasarimlariPageState::altBaslik(r));
        alt->setObjectName(L("altBaslik"));
        alt->setTextFormat(Qt::PlainText);
        kolon->addWidget(alt);
        yatay->addLayout(kolon, 1);
        // A mouse does not slide: the row's two actions stand on it as well, and a tap edits.
        for (const KwSlidableListView::Eylem &e : { bas.first(), son.first() }) {
            // The slide action's own icon is drawn in white, so the button is made from the glyph
            // again and given the action's colour.
            auto *b = KwListeCercevesi::ikonButonu(e.buttonID, KwIkon::glifKodu(
                e.buttonID == L("btnSil") ? L("delete_sweep") : L("settings")), e.color, e.label);
            const QString id = e.buttonID;
            connect(b, &QToolButton::clicked, this, [s, r, id] {
                if (s)
                    s->yaziciTasarimlariClick(r, id);
            });
            yatay->addWidget(b);
        }
        KwSlidableListView::Ayarlar a;
        // Here and in onAction the map handed in is ignored in favour of r, so tap, slide and
        // button all act on the same row.
        a.onTap = [s, r](QVariantMap) {
            if (s)
                s->yaziciTasarimlariClick(r, L("btnDuzenle"));
        };
        a.rows = satirlar;
        a.index = i;
        a.child = icerik;
        a.startActions = bas;
        a.endActions = son;
        a.onAction = [s, r](QVariantMap, QString id) {
            if (s)
                s->yaziciTasarimlariClick(r, id);
        };
        auto *v = new KwSlidableListView(a);
        // Named by position, from tasarim_0 on; after a deletion the rows below move up one number
        // at the next redraw.
        v->setObjectName(L("tasarim_") + QString::number(i));
        m_liste->addWidget(v);
    }
    // Takes up the free height, so a short list stays at the top.
    m_liste->addStretch(1);
}
