/*
 * Builds the form for one document line and keeps it in step with the state object that holds the
 * edited copy. Inputs either call a method of the state or write straight into the line; the state
 * calls back through yenile, which runs ciz() to copy the line's figures into the number fields.
 * Which rows exist and which are enabled is settled once, in the constructor, from the rights, the
 * document type and the line. The page closes with a map of the line, either through onayla() or
 * through the promotion button.
 */
#include "FaturaFisKalemDetayPage.h"

#include "KavMetin.h"
#include "KwAppBar.h"
#include "KwIkon.h"
#include "KwNavigator.h"
#include "KwSayiAlani.h"
#include "Ortak.h"
#include "Static.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString d(const char *k)
{
    return Static::getLangData(QString::fromUtf8(k));
}

// Missing levels of the rights map need no test of their own: value() and toMap() on an absent
// entry give something empty, and the last lookup then falls back to varsayilan. A stored empty
// string counts as present and is returned as it is.
QString yetki(const char *grup, const char *anahtar, const char *varsayilan)
{
    const QVariant v = Yetki().kayitliBelge().value(L("YETKI_ROOT")).toMap().value(L(grup)).toMap().value(L(anahtar));
    return v.isValid() && !v.isNull() ? v.toString() : L(varsayilan);
}

} // namespace

// m_state refers to the object that m_sahip owns, so m_sahip has to be initialised first; its
// earlier place in the class ensures that. The state passed in must not be null, since it is
// dereferenced here.
FaturaFisKalemDetayPage::FaturaFisKalemDetayPage(std::unique_ptr<FaturaFisKalemDetayPageState> state, QWidget *parent)
    : QWidget(parent)
    , m_sahip(std::move(state))
    , m_state(*m_sahip)
{
    setObjectName(L("faturaFisKalemDetayPage"));
    m_state.baglam = this;
    // Set before the fields exist, so nothing in this constructor may make the state redraw until
    // m_miktar and m_kdv are built: ciz() uses those two without a null test.
    m_state.yenile = [this] { ciz(); };
    FaturaFisKalemDetayPageState &s = m_state;
    const bool fiyatDegistir = s.belgeYetki.value(L("BIRIM_FIYAT_DEGISTIR")).toBool();
    auto *kolon = new QVBoxLayout(this);
    kolon->setContentsMargins(0, 0, 0, 0);
    auto *bar = new KwAppBar(this, s.siparisDetay.metin(L("STOCK_NAME")).left(16));
    connect(bar->ikonAksiyonu(KwIkon::onay, L("onayButonu")), &QToolButton::clicked, this,
        &FaturaFisKalemDetayPage::onayla);
    kolon->addWidget(bar);
    auto *form = new QFormLayout;

    if (!s.tupHareketTurleri.isEmpty() && s.specode == L("TUP")) {
        auto *tur = new QComboBox;
        tur->setObjectName(L("hareketTuruKutusu"));
        for (const QVariant &v : s.tupHareketTurleri)
            tur->addItem(v.toMap().value(L("ADI")).toString(), v.toMap().value(L("ID")));
        // findData() gives -1 for an id that is not in the list, and qMax turns that into the
        // first entry. This only sets the display: TUP_HAREKET_TUR_ID is written when the user
        // picks an entry, because activated does not fire for setCurrentIndex().
        tur->setCurrentIndex(qMax(0, tur->findData(s.tupHareketTurId)));
        tur->setEnabled(yetki("ORVIA", "TUP_DURUMUNU_MANUEL_DEGISTIREBILSIN", "1") == L("1"));
        connect(tur, &QComboBox::activated, this,
            [this, tur](int i) { m_state.siparisDetay.setDeger(L("TUP_HAREKET_TUR_ID"), tur->itemData(i)); });
        form->addRow(Static::getLangData(L("Hareket Türü")), tur);
    }

    auto *miktarSatiri = new QHBoxLayout;
    auto *eksi = new QPushButton(L("-"));
    eksi->setObjectName(L("eksiButonu"));
    connect(eksi, &QPushButton::clicked, this, [this] { m_state.miktarArttirAzalt(-1); });
    auto *arti = new QPushButton(L("+"));
    arti->setObjectName(L("artiButonu"));
    connect(arti, &QPushButton::clicked, this, [this] { m_state.miktarArttirAzalt(1); });
    {
        // no quantity of 0 or below: the last one stays
        KwSayiAlani::Ayarlar a;
        a.deger = s.siparisDetay.ondalik(L("AMOUNT")).value_or(0);
        a.sifirOlmaz = true;
        a.hesap = true;
        a.selectAll = true;
        a.hiza = Qt::AlignCenter;
        a.ipucu = d("miktar");
        // The same two cases in which miktarArttirAzalt() refuses to step the quantity, so field
        // and buttons agree.
        a.enabled = s.specode != L("TUP") && !s.takipli();
        // Typing only stores the value, while submitting stores it and redraws the form.
        a.degisti = [this](double v) { m_state.miktarYazildi(v); };
        a.onSubmit = [this](double v) { m_state.miktarOnaylandi(v); };
        m_miktar = new KwSayiAlani(std::move(a));
        m_miktar->satir()->setObjectName(L("miktarAlani"));
    }
    miktarSatiri->addWidget(eksi);
    miktarSatiri->addWidget(m_miktar, 1);
    miktarSatiri->addWidget(arti);
    form->addRow(miktarSatiri);

    // Without this right the whole row is left out and m_fiyat stays null, which is why ciz()
    // tests it.
    if (yetki("BELGE_YETKI", "BELGE_FIYAT_GOR", "1") == L("1")) {
        auto *satir = new QHBoxLayout;
        auto *diger = new QToolButton;
        diger->setObjectName(L("digerFiyatlarButonu"));
        diger->setText(L("₺"));
        connect(diger, &QToolButton::clicked, this, [this] { m_state.digerFiyatlar(); });
        satir->addWidget(diger);
        KwSayiAlani::Ayarlar a;
        a.deger = s.siparisDetay.ondalik(L("PRICE")).value_or(0);
        a.hesap = true;
        a.selectAll = true;
        a.enabled = fiyatDegistir;
        // Typing only parks the price in girilenFiyat. The cost check and the write to PRICE wait
        // for a submit or for the confirm.
        a.degisti = [this](double v) { m_state.fiyatYazildi(v); };
        a.onSubmit = [this](double v) { m_state.fiyatDegisikligi(v); };
        m_fiyat = new KwSayiAlani(std::move(a));
        m_fiyat->satir()->setObjectName(L("fiyatAlani"));
        satir->addWidget(m_fiyat, 1);
        if (s.mType > 0 && fiyatDegistir) {
            auto *hesap = new QToolButton;
            hesap->setObjectName(L("birimFiyatHesapButonu"));
            hesap->setText(L("="));
            connect(hesap, &QToolButton::clicked, this, [this] { m_state.birimFiyatIslem(); });
            satir->addWidget(hesap);
        }
        auto *klavye = new QToolButton;
        klavye->setObjectName(L("klavyeButonu"));
        klavye->setText(L("⌨"));
        connect(klavye, &QToolButton::clicked, this, [this] {
            // One flag drives both fields, and the price field copies its hint from the quantity
            // field so that the two cannot end up in different keyboard modes.
            m_state.tamKlavye = !m_state.tamKlavye;
            m_miktar->satir()->setInputMethodHints(m_state.tamKlavye ? Qt::ImhNone : Qt::ImhFormattedNumbersOnly);
            if (m_fiyat)
                m_fiyat->satir()->setInputMethodHints(m_miktar->satir()->inputMethodHints());
            focusNextChild();
        });
        satir->addWidget(klavye);
        // The bracketed amount is TPRICE as it stood when the form was built; ciz() does not touch
        // this label.
        form->addRow(d("fiyat") + L(" (") + Ortak::formatMoney(s.siparisDetay.deger(L("TPRICE"))) + L(")"), satir);
    }

    if (s.mType > 0) {
        const bool genis = yetki("BELGE_YETKI", "GENISLETILMIS_ISKONTO", "0") == L("1");
        for (int grup = 0; grup < (genis ? 2 : 1); ++grup) {
            auto *satir = new QHBoxLayout;
            // Group 0 runs i from 1 to 3 and group 1 from 4 to 6. The fields are appended in that
            // order, so index 0 of m_iskontolar is DISCOUNT1, and ciz() relies on this when it
            // adds 1 to the index.
            for (int i = grup * 3 + 1; i <= grup * 3 + 3; ++i) {
                KwSayiAlani::Ayarlar a;
                a.deger = s.siparisDetay.ondalik(L("DISCOUNT%1").arg(i)).value_or(0);
                a.enCok = 100;
                a.selectAll = true;
                a.ipucu = Static::getLangData(L("İsk. %1")).arg(i);
                // Discounts 4 to 6 have no right of their own: being shown the extended row is
                // enough. A campaign line locks every discount, whatever the rights say.
                const bool hak = i > 3 || s.belgeYetki.value(L("ISKONTO%1_DEGISTIR").arg(i)).toBool();
                a.enabled = hak && !s.kampanyaSatiri();
                a.degisti = [this, i](double v) { m_state.iskontoYazildi(i, v); };
                auto *e = new KwSayiAlani(std::move(a));
                e->satir()->setObjectName(L("iskonto%1Alani").arg(i));
                satir->addWidget(e);
                m_iskontolar << e;
            }
            form->addRow(
                grup == 0 ? Static::getLangData(L("İsk. 1 / 2 / 3")) : Static::getLangData(L("İsk. 4 / 5 / 6")), satir);
        }
    }

    if (s.mType == 1) {
        auto *rezerve = new QCheckBox(d("rezerve_durumu"));
        rezerve->setObjectName(L("rezerveAnahtari"));
        rezerve->setChecked(s.rezerveDurumu);
        auto *tarih = new QDateEdit(s.rezerveTarihi.date());
        tarih->setObjectName(L("rezerveTarihi"));
        tarih->setDisplayFormat(Ortak::tarihDeseni());
        tarih->setCalendarPopup(true);
        tarih->setVisible(s.rezerveDurumu);
        connect(rezerve, &QCheckBox::toggled, this, [this, tarih](bool b) {
            // The flag has to be set before the call, because rezerveDurumDegistir() reads it to
            // decide whether to write or clear the reservation.
            m_state.rezerveDurumu = b;
            m_state.rezerveDurumDegistir();
            tarih->setVisible(b);
        });
        connect(tarih, &QDateEdit::dateChanged, this, [this](const QDate &t) {
            // The field edits the day only, so the time of day is carried over: 14:30 on the old
            // date stays 14:30 on the new one.
            m_state.rezerveTarihi = QDateTime(t, m_state.rezerveTarihi.time());
            m_state.rezerveDurumDegistir();
        });
        form->addRow(rezerve, tarih);
        const QDateTime vade = s.siparisDetay.deger(L("DUEDATE")).toDateTime();
        // A line without a valid DUEDATE shows today, but that date enters the line only when the
        // user changes the field.
        auto *teslim = new QDateEdit(vade.isValid() ? vade.date() : QDate::currentDate());
        teslim->setObjectName(L("teslimTarihi"));
        teslim->setCalendarPopup(true);
        connect(teslim, &QDateEdit::dateChanged, this,
            [this](const QDate &t) { m_state.siparisDetay.setDeger(L("DUEDATE"), QDateTime(t, QTime(0, 0))); });
        form->addRow(Static::getLangData(L("Teslim Tarihi")), teslim);
    }

    // Adds one text row bound to a column; each change of the text goes into the line at once, so
    // the confirm has nothing to collect here. The helper captures by reference because it is
    // called only inside this constructor, while the slot runs later and keeps its own copy of the
    // column name. A line with a specode shows these texts without letting them be edited.
    auto metinAlani = [&](const QString &etiket, const char *alan, const char *ad) {
        auto *e = new QLineEdit(s.siparisDetay.metin(L(alan)));
        e->setObjectName(L(ad));
        e->setEnabled(s.specode.isEmpty());
        const QString a = L(alan);
        connect(e, &QLineEdit::textChanged, this, [this, a](const QString &t) { m_state.siparisDetay.setDeger(a, t); });
        form->addRow(etiket, e);
    };
    metinAlani(d("hareket_ozel_kodu"), "SPECODE", "ozelKodAlani");
    metinAlani(d("hareket_ozel_kodu") + L(" 2"), "SPECODE2", "ozelKod2Alani");
    metinAlani(d("satir_aciklama"), "LINEEXP", "satirAciklamaAlani");

    auto *kdvSatiri = new QHBoxLayout;
    {
        KwSayiAlani::Ayarlar a;
        a.deger = s.siparisDetay.ondalik(L("VAT")).value_or(0);
        a.enCok = 100;
        a.selectAll = true;
        // Needs both: an ordinary line and the right to change the rate, which is off when it is
        // not set.
        a.enabled = !s.kampanyaSatiri() && yetki("BELGE_YETKI", "KDV_ORANI_DEGISTIRME", "0") == L("1");
        a.degisti = [this](double v) { m_state.kdvYazildi(v); };
        m_kdv = new KwSayiAlani(std::move(a));
        m_kdv->satir()->setObjectName(L("kdvAlani"));
    }
    kdvSatiri->addWidget(m_kdv, 1);
    if (s.mType == 1 && fiyatDegistir) {
        m_kdvDahil = new QCheckBox;
        m_kdvDahil->setObjectName(L("kdvDahilAnahtari"));
        // Uses clicked and not toggled, since clicked fires for the user's action only. The
        // setChecked() in ciz() would fire toggled and lead back into ciz().
        connect(m_kdvDahil, &QCheckBox::clicked, this, [this](bool b) {
            m_state.siparisDetay.setDeger(L("VATINC"), b ? 1 : 0);
            ciz();
        });
        kdvSatiri->addWidget(m_kdvDahil);
    }
    form->addRow(d("kdv"), kdvSatiri);
    kolon->addLayout(form);

    if (yetki("BELGE_YETKI", "PROMOSYON_VEREBILSIN", "0") == L("1") && s.specode.isEmpty() && s.mType > 0) {
        auto *promosyon = new QPushButton(d("promosyon_ekle"));
        promosyon->setObjectName(L("promosyonButonu"));
        // Closes the page directly with the marked line, without going through onayla() and its
        // discount check.
        connect(promosyon, &QPushButton::clicked, this, [this] { kwSayfaKapat(this, m_state.promosyonEkle()); });
        kolon->addWidget(promosyon);
    }
    kolon->addStretch(1);
    // Needed at the end: the VAT switch was created without a check state or text and gets both
    // here.
    ciz();
}

// Turns the loose opening arguments into the state's typed values. A missing mType counts as 2,
// and a missing maxMiktar as -1, which means no upper limit because only limits above 0 are
// tested. The page is returned without a parent, so the caller has to take it over.
QWidget *FaturaFisKalemDetayPage::argumanlardan(const QVariantMap &a)
{
    // Callers without a customer pass none.
    const QVariantMap cari = a.value(L("cari")).toMap();
    // An absent or null code stays empty instead of becoming 0, so the state can tell "no code"
    // from a real one.
    std::optional<qint64> tr;
    if (a.value(L("trCode")).isValid() && !a.value(L("trCode")).isNull())
        tr = a.value(L("trCode")).toLongLong();
    return new FaturaFisKalemDetayPage(std::make_unique<FaturaFisKalemDetayPageState>(
        M_ORDER_LINE::fromJson(a.value(L("siparisDetay")).toMap()), a.value(L("mType"), 2).toLongLong(),
        a.value(L("specode")).toString(), a.value(L("tupHareketTurleri")).toList(),
        a.value(L("tupHareketTurId"), -1).toLongLong(), a.value(L("iade")).toBool(),
        cari.isEmpty() ? M_CLCARD() : M_CLCARD::fromJson(cari), a.value(L("maxMiktar"), -1.0).toDouble(), tr));
}

void FaturaFisKalemDetayPage::onayla()
{
    // a half-typed number is settled first: taken, or refused and shown back as held
    if (QWidget *odak = focusWidget(); odak && isAncestorOf(odak))
        odak->clearFocus();
    // An empty result leaves the page open with the edits still in place.
    if (const auto satir = m_state.onayla())
        kwSayfaKapat(this, *satir);
}

// Copies from the line to the fields; a column without a value shows as 0. Rows that the
// constructor left out are skipped through the null tests and the empty discount list.
void FaturaFisKalemDetayPage::ciz()
{
    const M_ORDER_LINE &s = m_state.siparisDetay;
    // the field being typed in keeps its text
    auto goster = [](KwSayiAlani *e, double deger) {
        if (!e->satir()->hasFocus())
            e->setDeger(deger);
    };
    goster(m_miktar, s.ondalik(L("AMOUNT")).value_or(0));
    if (m_fiyat)
        goster(m_fiyat, s.ondalik(L("PRICE")).value_or(0));
    for (int i = 0; i < m_iskontolar.size(); ++i)
        goster(m_iskontolar.at(i), s.ondalik(L("DISCOUNT%1").arg(i + 1)).value_or(0));
    goster(m_kdv, s.ondalik(L("VAT")).value_or(0));
    if (m_kdvDahil) {
        // A missing VATINC compares unequal to 1, so it reads as VAT not included.
        const bool dahil = s.tamsayi(L("VATINC")) == 1;
        m_kdvDahil->setChecked(dahil);
        m_kdvDahil->setText(dahil ? Static::getLangData(L("Dahil")) : Static::getLangData(L("Hariç")));
    }
}
