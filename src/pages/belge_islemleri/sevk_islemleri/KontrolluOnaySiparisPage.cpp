/*
 * Shows an order for controlled approval: its source lines in a side panel, the scanned lines
 * beside them, and a drawer with the header fields, totals and the approve button. Widgets pass
 * what the user does to m_state, and its degisti signal leads to yenile, which brings the widgets
 * in line with the state. Rows are redrawn only when the row version has moved on, and a change of
 * one line replaces just that row where possible. The maps from keys to row widgets serve that
 * short path, so they must change together with the widgets.
 */
#include "KontrolluOnaySiparisPage.h"

#include "KavDeger.h"
#include "KavMetin.h"
#include "KontrolluOnaySiparisPageState.h"
#include "KwAppBar.h"
#include "KwAramaSecenekleri.h"
#include "KwDateTime.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"
#include "KwNavigator.h"
#include "KwSearchBar.h"
#include "KwSelectBox.h"
#include "KwTiklanabilir.h"
#include "Ortak.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "TaranmisSatirlar.h"

#include <QHBoxLayout>
#include <algorithm>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace KavDeger;

namespace {

constexpr char16_t kameraIkonu = 0xe412;   // photo_camera
constexpr char16_t listeIkonu = 0xe065;    // checklist
constexpr char16_t tarayiciIkonu = 0xe8c9; // document scanner
constexpr char16_t ayarIkonu = 0xe8b8;     // settings
constexpr char16_t hediyeIkonu = 0xe8f6;   // card_giftcard
constexpr char16_t artiIkonu = 0xe145;     // add

// A row marked as completed (its source line scanned to its open quantity) or not.
void zeminBoya(QWidget *t, bool tamamlandi)
{
    // The colour shows only on widgets with autoFillBackground set, which both row builders do
    // before calling this.
    QPalette p = t->palette();
    p.setColor(QPalette::Window, tamamlandi ? QColor(0xFF, 0xCD, 0xD2) : QColor(Qt::white));
    t->setPalette(p);
}

} // namespace

QWidget *KontrolluOnaySiparisPage::argumanlardan(const QVariantMap &a)
{
    // A missing "tur" or "yon" is taken as 1.
    return new KontrolluOnaySiparisPage(
        a.value(L("siparis")).toMap(), tamsayi(a.value(L("tur")), 1), tamsayi(a.value(L("yon")), 1));
}

KontrolluOnaySiparisPage::KontrolluOnaySiparisPage(QVariantMap siparis, qint64 mod, qint64 yon, QWidget *parent)
    : QWidget(parent)
    , m_state(new KontrolluOnaySiparisPageState(std::move(siparis), mod, yon, this))
{
    setObjectName(L("kontrolluOnaySiparisPage"));
    m_state->baglam = this;
    const QColor tema = Static::renkGetir();
    m_cerceve = new KwListeCercevesi(this, Static::getLangData(L("kontrollu_onay")));
    QToolButton *kaydet = m_cerceve->baslikCubugu()->metinAksiyonu(Static::getLangData(L("kaydet")), L("kaydetButonu"));

    KwSearchBar::Ayarlar a;
    // the screen's own kind, so that the serial/variant look-up it reads is offered
    a.prefix = KwAramaSecenekleri::dugme(&m_state->tarama.aramaParametreleri, [] {}, int(m_state->trCodeGetir()));
    a.icons = { { KwIkon::ikon(kameraIkonu, tema), tema, L("kamera") } };
    // The text is stored first because stokAra is called without one.
    a.onSubmit = [this](const QString &t) {
        m_state->aramaMetni = t;
        m_state->stokAra();
    };
    // Keeping the state in step while typing lets yenile find both texts equal and leave the field
    // alone.
    a.onChanged = [this](const QString &t) { m_state->aramaMetni = t; };
    a.onIconPressed = [this](const QString &id) {
        if (id == QLatin1String("kamera"))
            m_state->barkodOkut();
    };
    m_arama = m_cerceve->aramaEkle(a, L("aramaAlani"));

    auto *ekle = new KwTiklanabilir;
    ekle->setObjectName(L("urunEkleKutusu"));
    auto *el = new QHBoxLayout(ekle);
    auto *ei = new QLabel;
    ei->setPixmap(KwIkon::pixmap(listeIkonu, tema, 24));
    el->addWidget(ei);
    el->addWidget(KwListeParcalari::etiket(Static::getLangData(L("urun_ekle")), tema));
    el->addStretch(1);
    connect(ekle, &KwTiklanabilir::tiklandi, this, [this] { m_state->stokAra(); });
    m_cerceve->kolon()->addWidget(ekle);
    KwListeCercevesi::ayracEkle(m_cerceve->kolon());

    const KwListeParcalari::PanelliGovde g = KwListeParcalari::panelliGovdeEkle(m_cerceve, L("siparisPaneli"), 240);
    m_panel = g.panel;
    QVBoxLayout *pl = g.panelKolonu;
    QHBoxLayout *pbl = KwListeParcalari::seritEkle(pl);
    pbl->parentWidget()->setAutoFillBackground(true);
    auto *goster = KwListeCercevesi::ikonButonu(L("tamamlananlarButonu"), tarayiciIkonu, QColor(0x9E, 0x9E, 0x9E));
    connect(goster, &QToolButton::clicked, this, [this] { m_state->tamamlananlariDegistir(); });
    pbl->addWidget(goster);
    pbl->addWidget(KwListeParcalari::etiket(Static::getLangData(L("fis_icerigi"))), 1);
    // The layout of the list comes back through m_kaynaklar. Both list layouts must exist before
    // the first yenile, which fills them.
    pl->addWidget(KwListeCercevesi::kaydirmaliListe(&m_kaynaklar, true), 1);

    QVBoxLayout *il = g.isKolonu;
    QHBoxLayout *ibl = KwListeParcalari::seritEkle(il);
    auto *panelButonu = KwListeCercevesi::ikonButonu(L("panelButonu"), ayarIkonu, tema);
    connect(panelButonu, &QToolButton::clicked, this, [this] { m_state->toggleIcerik(); });
    ibl->addWidget(panelButonu);
    ibl->addWidget(KwListeParcalari::etiket(m_state->siparis.value(L("CLCARD_DEFINITION")).toString()), 1);
    il->addWidget(KwListeCercevesi::kaydirmaliListe(&m_tarananlar, true), 1);

    // the header drawer: the customer's name at its head (filled when drawn) and a close button
    KwListeCercevesi::Cekmece c;
    c.ikon = false;
    c.kapatDugmesi = true;
    m_cekmece = m_cerceve->cekmeceKur(c);
    m_cariAdi = m_cerceve->cekmece()->findChild<QLabel *>(L("filtreBasligi"));
    // The drawer is filled at each opening, so customer, header fields and totals are those of
    // that moment. While it is open, yenile updates only the slip number.
    connect(kaydet, &QToolButton::clicked, this, [this] {
        cekmeceyiCiz();
        m_cerceve->cekmeceyiAc(true);
    });

    // Connected before initState below, so that no change it reports is missed.
    connect(m_state, &KontrolluOnaySiparisPageState::degisti, this, [this] { yenile(); });
    connect(m_state, &KontrolluOnaySiparisPageState::kapat, this, [this] { kwSayfaKapat(this); });
    KwListeParcalari::ilkGosterimde(this, [this] {
        // The width of the window is looked at on the first showing, not here in the constructor.
        // The panel starts open from 801 pixels on; at 800 it starts closed.
        m_state->panelAcik = window()->width() > 800;
        yenile();
    });
    yenile();
    m_state->initState();
}

void KontrolluOnaySiparisPage::yenile()
{
    // setText moves the cursor to the end and would disturb typing, so it is called only when the
    // state holds another text, such as after a search emptied it.
    if (m_arama->alan()->text() != m_state->aramaMetni)
        m_arama->alan()->setText(m_state->aramaMetni);
    // A changed odakIstegi is one request for focus. Remembering the last one keeps other updates
    // from pulling the focus out of the drawer's fields.
    if (m_odak != m_state->odakIstegi) {
        m_odak = m_state->odakIstegi;
        m_arama->alan()->setFocus();
    }
    m_panel->setVisible(m_state->panelAcik);
    // The field exists only once the drawer has been drawn. This is how a number that the state
    // puts into the header reaches an open drawer.
    if (auto *fisNo = m_cerceve->cekmece()->findChild<QLineEdit *>(L("FIS_NO"))) {
        const QString no = m_state->baslik.value(L("FIS_NO")).toString();
        if (fisNo->text() != no)
            fisNo->setText(no);
    }
    // a scan that changed only its own line redraws that row; a long order's others stay
    const KontrolluOnaySiparisPageState *s = m_state;
    // Toggling the panel or changing the search text leaves the row version as it is, so long
    // lists are not rebuilt for them.
    if (s->satirSurumu == m_cizilenSurum)
        return;
    // The short path holds only if the single change was made on top of the version on screen.
    // With 7 drawn, tekSatirSurumu 7 and satirSurumu 8 one row is enough; with tekSatirSurumu 8
    // another change lies between, and both lists are drawn again.
    if (m_cizilenSurum < 0 || s->tekSatirSurumu != m_cizilenSurum || !tekSatiriCiz(s->tekSatir)) {
        kaynakPaneliniCiz();
        tarananlariCiz();
    }
    m_cizilenSurum = s->satirSurumu;
}

void KontrolluOnaySiparisPage::kaynakPaneliniCiz()
{
    KwListeCercevesi::temizle(m_kaynaklar);
    // Emptied together with the list, so that isaretleriBoya does not reach for rows of the former
    // drawing.
    m_kaynakSatirlari.clear();
    if (auto *b = m_panel->findChild<QToolButton *>(L("tamamlananlarButonu")))
        b->setIcon(KwIkon::ikon(tarayiciIkonu, m_state->tamamlananlariGoster ? QColor(0x21, 0x96, 0xF3) : QColor(0x9E, 0x9E, 0x9E)));
    const QColor tema = Static::renkGetir();
    const QList<QVariantMap> &kaynaklar = m_state->kaynakSatirlari();
    for (int i = 0; i < kaynaklar.size(); ++i) {
        const QVariantMap &k = kaynaklar.at(i);
        const bool promosyon = tamsayi(k.value(L("LINETYPE"))) == 1;
        const QColor kodRengi = promosyon ? QColor(Qt::red) : QColor(Qt::black);
        // Once something was shipped, name and unit take the theme colour, on promotion lines too;
        // the code above them stays red or black.
        const QColor adRengi = Ortak::inputFormatMoney(k.value(L("SHIPPEDAMOUNT"))) != 0 ? tema : kodRengi;
        auto *t = new KwTiklanabilir;
        t->setObjectName(L("kaynakSatiri"));
        t->setAutoFillBackground(true);
        zeminBoya(t, m_state->kalemTamamlandiSiparisDetay(k));
        // Source lines may share a reference, so the map keeps several entries per key, each with
        // its position in kaynakSatirlari for asking the state about it later. A missing reference
        // is -2 here and -1 on scanned rows, so the two never pair up.
        m_kaynakSatirlari.insert(tamsayi(k.value(L("LOGICALREF")), -2), { i, t });
        auto *tl = new QVBoxLayout(t);
        auto *ust = new QHBoxLayout;
        if (promosyon) {
            auto *h = new QLabel;
            h->setPixmap(KwIkon::pixmap(hediyeIkonu, Qt::red, 16));
            ust->addWidget(h);
        }
        ust->addWidget(KwListeParcalari::etiket(k.value(L("CODE")).toString(), kodRengi, 13), 1);
        tl->addLayout(ust);
        tl->addWidget(KwListeParcalari::etiket(k.value(L("IS_DEFINITION")).toString(), adRengi));
        tl->addWidget(KwListeParcalari::etiket(k.value(L("BIRIM_ADI")).toString(), adRengi));
        // The open figure shown is simply ordered less shipped: 10 and 4 give "K" 6. Scanned
        // quantities are not taken off.
        const double siparis = Ortak::inputFormatMoney(k.value(L("AMOUNT")));
        const double sevk = Ortak::inputFormatMoney(k.value(L("SHIPPEDAMOUNT")));
        // ordered, shipped and still open
        tl->addWidget(KwListeParcalari::etiket(Static::getLangData(L("M: %1  S: %2  K: %3"))
                .arg(Ortak::formatMoney(siparis), Ortak::formatMoney(sevk), Ortak::formatMoney(siparis - sevk))));
        QPointer<KontrolluOnaySiparisPage> ben(this);
        // The line is captured by value, so a tap sends it as drawn and does not depend on the
        // list still being the same.
        connect(t, &KwTiklanabilir::tiklandi, this, [ben, k] {
            if (ben)
                ben->m_state->detayEkleClick(k);
        });
        m_kaynaklar->addWidget(t);
        KwListeCercevesi::ayracEkle(m_kaynaklar);
    }
    m_kaynaklar->addStretch(1);
}

void KontrolluOnaySiparisPage::tarananlariCiz()
{
    KwListeCercevesi::temizle(m_tarananlar);
    // Both maps point to the rows of the former drawing and have to be emptied before new rows
    // register themselves.
    m_tarananSatirlari.clear();
    m_kaynagaGore.clear();
    const QList<M_ORDER_LINE> &satirlar = m_state->satirlar().DETAYLAR;
    // The early return leaves m_tarananSatirlari empty, by which tekSatiriCiz knows that the
    // button stands here instead of rows.
    if (satirlar.isEmpty()) {
        auto *b = new QPushButton(KwIkon::ikon(artiIkonu, QColor(0x81, 0xD4, 0xFA)), Static::getLangData(L("urun_ekle")));
        b->setObjectName(L("bosUrunEkle"));
        connect(b, &QPushButton::clicked, this, [this] { m_state->bosListeUrunEkle(); });
        m_tarananlar->addStretch(1);
        m_tarananlar->addWidget(b, 0, Qt::AlignCenter);
        m_tarananlar->addStretch(1);
        return;
    }
    for (const M_ORDER_LINE &s : satirlar) {
        m_tarananlar->addWidget(tarananSatiri(s, m_state->kalemTamamlandi(s)));
        KwListeCercevesi::ayracEkle(m_tarananlar);
    }
    m_tarananlar->addStretch(1);
}

// Builds the row and registers it under its key and its source reference; placing it in the layout
// is left to the caller. The key's former entry is overwritten, so a caller replacing a row must
// fetch the old widget first.
QWidget *KontrolluOnaySiparisPage::tarananSatiri(const M_ORDER_LINE &s, bool tamamlandi)
{
    auto *t = new KwTiklanabilir;
    t->setObjectName(L("tarananSatir"));
    t->setAutoFillBackground(true);
    zeminBoya(t, tamamlandi);
    auto *tl = new QHBoxLayout(t);
    auto *metin = new QVBoxLayout;
    metin->addWidget(KwListeParcalari::etiket(s.metin(L("STOCK_CODE")), QColor(), 13));
    metin->addWidget(KwListeParcalari::etiket(s.metin(L("STOCK_NAME"))));
    metin->addWidget(KwListeParcalari::etiket(
        QString::number(Ortak::inputFormatMoney(s.deger(L("AMOUNT")))) + L(" ") + s.metin(L("UNITLINE_NAME"))));
    tl->addLayout(metin, 1);
    auto *sil = KwListeCercevesi::ikonButonu(L("btnSaRapor"), KwIkon::sil, QColor(0xB7, 0x1C, 0x1C),
        Static::getLangData(L("sil")));
    tl->addWidget(sil);
    const qint64 pk = s.tamsayi(L("PK_ID")).value_or(-1);
    QPointer<KontrolluOnaySiparisPage> ben(this);
    connect(sil, &QToolButton::clicked, this, [ben, pk] {
        if (ben)
            ben->m_state->detaySil(pk);
    });
    // The whole line is captured as drawn, so a changed line needs a new row; otherwise a tap
    // would open the old values for editing.
    connect(t, &KwTiklanabilir::tiklandi, this, [ben, s] {
        if (ben)
            ben->m_state->satirDuzenle(s);
    });
    const qint64 kaynak = s.tamsayi(L("LOGICALREF")).value_or(-1);
    // Kept on the widget because a replaced line may by then carry another reference, and the old
    // one is needed to take the row out of m_kaynagaGore.
    t->setProperty("kaynak", kaynak);
    m_tarananSatirlari.insert(pk, t);
    m_kaynagaGore.insert(kaynak, t);
    return t;
}

// Redraws one scanned line in place, or puts a new one on top. False means that this is not
// possible and yenile has to draw both lists, for example when the line is no longer in the list.
bool KontrolluOnaySiparisPage::tekSatiriCiz(qint64 pk)
{
    const QList<M_ORDER_LINE> &satirlar = m_state->satirlar().DETAYLAR;
    const qsizetype yer = TaranmisSatirlar::yeri(satirlar, pk);
    // Read before tarananSatiri runs, which puts the new row under the same key.
    QWidget *eski = m_tarananSatirlari.value(pk);
    // a new line stands in front of those drawn; the first one replaces the empty list's button
    if (yer < 0 || (!eski && (yer != 0 || m_tarananSatirlari.isEmpty())))
        return false;
    const M_ORDER_LINE &s = satirlar.at(yer);
    // Drawn unmarked for now; isaretleriBoya at the end gives the row its colour, along with the
    // others of its source line.
    QWidget *yeni = tarananSatiri(s, false);
    if (eski) {
        const qint64 eskiKaynak = eski->property("kaynak").toLongLong();
        // Removes just this row, not the others of the same source line. It must come before the
        // delete, or isaretleriBoya would paint a destroyed widget.
        m_kaynagaGore.remove(eskiKaynak, eski);
        // Inserted at the old row's position while that row is still in the layout, so the
        // separator below it goes on serving the new one.
        m_tarananlar->insertWidget(m_tarananlar->indexOf(eski), yeni);
        delete eski;
        // The line may have moved to another source line, or its quantity may have changed, so the
        // marks of the old reference are worked out again too.
        isaretleriBoya(eskiKaynak);
    } else {
        m_tarananlar->insertWidget(0, yeni);
        // ayracEkle adds at the end of the layout, behind the closing stretch. The separator is
        // therefore taken from there and put at 1, right under the new row at 0.
        KwListeCercevesi::ayracEkle(m_tarananlar);
        QLayoutItem *ayrac = m_tarananlar->takeAt(m_tarananlar->count() - 1);
        m_tarananlar->insertWidget(1, ayrac->widget());
        // takeAt hands over the layout item, which must be deleted here. The separator widget is
        // not deleted with it and now belongs to the item made by insertWidget.
        delete ayrac;
    }
    isaretleriBoya(s.tamsayi(L("LOGICALREF")).value_or(-1));
    return true;
}

void KontrolluOnaySiparisPage::isaretleriBoya(qint64 ref)
{
    // a scanned row takes the mark of the first source line of its reference
    const QList<QVariantMap> &kaynaklar = m_state->kaynakSatirlari();
    // The map does not return its entries in list order, so the smallest position is sought: for
    // rows at 5 and 2 it is 2.
    int ilk = -1;
    for (const QPair<int, QWidget *> &k : m_kaynakSatirlari.values(ref)) {
        zeminBoya(k.second, m_state->kalemTamamlandiSiparisDetay(kaynaklar.at(k.first)));
        ilk = ilk < 0 ? k.first : std::min(ilk, k.first);
    }
    // Without a source row of this reference ilk stays -1; the test comes first so that at() is
    // not called with it.
    const bool tamamlandi = ilk >= 0 && m_state->kalemTamamlandiSiparisDetay(kaynaklar.at(ilk));
    for (QWidget *t : m_kaynagaGore.values(ref))
        zeminBoya(t, tamamlandi);
}

void KontrolluOnaySiparisPage::cekmeceyiCiz()
{
    // Rebuilding loses no input, because the fields write each change into the state's header,
    // from which they are filled again.
    KwListeCercevesi::temizle(m_cekmece);
    QPointer<KontrolluOnaySiparisPage> ben(this);
    auto *bar = new QHBoxLayout;
    auto *bilgi = KwListeCercevesi::ikonButonu(L("cariBilgiButonu"), KwIkon::bilgi, Static::renkGetir());
    connect(bilgi, &QToolButton::clicked, this, [ben] {
        if (ben)
            SayfaKayitlari::ac(ben, L("MusteriDetayPage"),
                { { L("cari"), ben->m_state->cari.toJson() }, { L("tab"), 0 } });
    });
    bar->addWidget(bilgi);
    bar->addStretch(1);
    m_cekmece->addLayout(bar);
    if (m_cariAdi)
        m_cariAdi->setText(m_state->cari.metin(L("DEFINITION_")));

    // Makes a text field tied to one header key. The key is also the object name, by which yenile
    // finds the FIS_NO field. The text is set before textChanged is connected, so filling the
    // field writes nothing back.
    const auto alan = [this](const char *anahtar, const char *ipucu, const QString &ek = QString()) {
        auto *e = new QLineEdit(m_state->baslik.value(L(anahtar)).toString());
        e->setObjectName(L(anahtar));
        e->setPlaceholderText(Static::getLangData(L(ipucu)) + ek);
        const QString k = L(anahtar);
        connect(e, &QLineEdit::textChanged, this, [this, k](const QString &t) { m_state->baslik.insert(k, t); });
        return e;
    };
    m_cekmece->addWidget(alan("BELGE_NO", "belge_numarasi"));
    auto *fisSatiri = new QHBoxLayout;
    QLineEdit *fisNo = alan("FIS_NO", "fis_numarasi");
    fisSatiri->addWidget(fisNo, 1);
    auto *numara = KwListeCercevesi::ikonButonu(L("fisNumarasiButonu"), KwIkon::ara, Static::renkGetir());
    // The number is not returned here; it appears in the field when yenile runs after the state
    // has changed its header.
    connect(numara, &QToolButton::clicked, this, [ben] {
        if (ben)
            ben->m_state->fisNumarasiGetir();
    });
    fisSatiri->addWidget(numara);
    m_cekmece->addLayout(fisSatiri);
    KwDateTime::Ayarlar da;
    da.value = m_state->baslik.value(L("VADE_TARIHI")).toDateTime().date();
    da.title = KwListeParcalari::etiket(Static::getLangData(L("tarih_seciniz")));
    // Anything but a valid date is ignored and the former due date stays. The header stores a date
    // with time, so the current time of day is added to the chosen day.
    da.onChanged = [ben](const QVariant &v) {
        if (ben && v.typeId() == QMetaType::QDate && v.toDate().isValid())
            ben->m_state->baslik.insert(L("VADE_TARIHI"), QDateTime(v.toDate(), QTime::currentTime()));
    };
    m_cekmece->addWidget(new KwDateTime(da));
    if (m_state->sevkAdresiGoster()) {
        const QString ad = m_state->baslik.value(L("SEVK_ADRESI")).toMap().value(L("NAME")).toString();
        auto *s = KwListeParcalari::etiket(
            Static::getLangData(L("sevk_adresi")) + L(": ") + (ad.isEmpty() ? L("- - - - - - - -") : ad));
        // The address is only displayed here; dashes stand in when it has no name.
        s->setEnabled(false);
        m_cekmece->addWidget(s);
    }
    for (const QVariantMap &k : m_state->drawerSabitItems()) {
        // Copied into the callback, since the map it comes from is gone by the time the user picks
        // a value. The selection shown comes from the customer's field of the same name.
        const QString alanAdi = k.value(L("alan")).toString();
        m_cekmece->addWidget(new KwSelectBox(Static::getLangData(k.value(L("baslik")).toString()),
            k.value(L("liste")).toList(), m_state->cari.deger(alanAdi), k.value(L("deger")).toString(),
            k.value(L("metin")).toString(), [ben, alanAdi](const QVariant &v) {
                if (ben)
                    ben->m_state->drawerSelectItem(alanAdi, v);
            }));
    }
    for (int i = 1; i <= 3; ++i) {
        // Gives the keys ACIKLAMA1 to ACIKLAMA3; for i = 2 the placeholder ends in " 2".
        const QByteArray a = "ACIKLAMA" + QByteArray::number(i);
        m_cekmece->addWidget(alan(a.constData(), "aciklama", L(" ") + QString::number(i)));
    }
    m_cekmece->addWidget(alan("OZEL_KOD", "ozel_kod"));
    const LINE_DETAILS &t = m_state->satirlar();
    // The figures are those of the moment of drawing; a scan made while the drawer is open shows
    // up at its next opening.
    const std::pair<const char *, double> toplamlar[] = { { "toplam", t.TOPLAM },
        { "indirim_toplam", t.TOPLAM_ISKONTO }, { "ara_toplam", t.ARA_TOPLAM }, { "ek_vergiler", t.TOPLAM_EK_VERGI },
        { "kdv_toplam", t.TOPLAM_KDV }, { "genel_toplam", t.GENEL_TOPLAM } };
    for (const auto &tp : toplamlar) {
        auto *r = new QHBoxLayout;
        r->addWidget(KwListeParcalari::etiket(Static::getLangData(L(tp.first))), 1);
        r->addWidget(KwListeParcalari::etiket(Ortak::formatMoney(tp.second), QColor(), 0, true));
        m_cekmece->addLayout(r);
    }
    auto *onay = new QPushButton(Static::getLangData(L("onayla")));
    onay->setObjectName(L("onaylaButonu"));
    onay->setFixedHeight(40);
    connect(onay, &QPushButton::clicked, this, [ben] {
        if (!ben)
            return;
        // The drawer is closed first, so that whatever the approval shows does not appear behind
        // it.
        ben->m_cerceve->cekmeceyiAc(false);
        ben->m_state->onayla();
    });
    m_cekmece->addWidget(onay);
}
