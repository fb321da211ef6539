/*
 * Shows the item report whose title and columns follow from tur, with a filter drawer whose fields
 * write each change into the shared state at once. Editing fetches nothing; the opening of the
 * page, the drawer's check and the retry each start a run. A run that brought rows fills the
 * table, and the frame is told of its outcome unless a newer run overtook it.
 */
#include "MalzemeRaporlariPage.h"

#include "KavMetin.h"
#include "KwAdvancedTable.h"
#include "KwDateTime.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "RaporCercevesi.h"
#include "Static.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// The literals hold Turkish letters, so they are decoded as UTF-8 before the lookup.
QString D(const char *s)
{
    return Static::getLangData(QString::fromUtf8(s));
}

} // namespace

MalzemeRaporlariPage::MalzemeRaporlariPage(int tur, QWidget *parent)
    : QWidget(parent)
    , m_state(std::make_shared<MalzemeRaporlariPageState>(tur))
{
    setObjectName(L("malzemeRaporlariPage"));
    m_cerceve = std::make_unique<RaporCercevesi>(
        this, Static::getLangData(m_state->baslik), MalzemeRaporlariPageState::sutunlar(tur));
    const auto durum = m_state;
    if (tur == 0) {
        // What the tick should change is not settled: it holds only its own state.
        m_toplam = new QCheckBox(D("Toplam Alanları Göster"));
        m_toplam->setObjectName(L("toplamAlanlariGoster"));
        m_toplam->setChecked(m_state->toplamAlanlariGoster);
        connect(m_toplam, &QCheckBox::toggled, this, [durum](bool b) { durum->toplamAlanlariGoster = b; });
        m_cerceve->ustEkle(m_toplam);
    }
    QPointer<MalzemeRaporlariPage> ben(this);
    QVBoxLayout *k = m_cerceve->cekmeceEkle(
        [ben] {
            if (ben)
                ben->malzemeRaporuGetir();
        },
        D("Filtre"));
    auto *aranan = new QLineEdit;
    aranan->setObjectName(L("arananMetin"));
    aranan->setPlaceholderText(D("Aranacak Metin"));
    aranan->setFrame(false);
    aranan->addAction(KwIkon::ikon(KwIkon::ara, palette().color(QPalette::Text)), QLineEdit::LeadingPosition);
    // Stored on each keystroke, so the next run finds the latest text without reading the field.
    connect(aranan, &QLineEdit::textChanged, this, [durum](const QString &t) { durum->aranan = t; });
    k->addWidget(aranan);
    // Used only within the constructor, so its captures by reference hold; onChanged outlives it
    // and takes the state and the flag by value.
    const auto tarih = [&](bool baslangic, const char *baslik, const char *ad) {
        KwDateTime::Ayarlar a;
        a.value = (baslangic ? m_state->tarih1 : m_state->tarih2).zaman.date();
        a.title = new QLabel(D(baslik));
        a.onChanged = [durum, baslangic](const QVariant &v) { durum->tarihDegisti(baslangic, v); };
        auto *alan = new KwDateTime(a);
        alan->setObjectName(L(ad));
        k->addWidget(alan);
    };
    tarih(true, "Başlangıç Tarihi", "baslangicTarihi");
    tarih(false, "Bitiş Tarihi", "bitisTarihi");
    // Started last, when the frame that shows the outcome exists.
    malzemeRaporuGetir();
}

MalzemeRaporlariPage::~MalzemeRaporlariPage() = default;

KwAdvancedTable *MalzemeRaporlariPage::tablo() const
{
    return m_cerceve->tablo();
}

QCoro::Task<void> MalzemeRaporlariPage::malzemeRaporuGetir()
{
    QPointer<MalzemeRaporlariPage> ben(this);
    const auto durum = m_state;
    // False alone does not mean failure: only together with hata is it reported as one.
    const bool alindi = co_await durum->malzemeRaporuGetir();
    // Checked before any member is used, because the frame and the table go with the page while
    // the local copy keeps just the state.
    if (!ben)
        co_return;
    // a run overtaken by a newer one says nothing
    if (alindi || durum->hata)
        m_cerceve->yuklemeSonucu(
            alindi,
            [ben] {
                if (ben)
                    ben->malzemeRaporuGetir();
            },
            durum->hataNedeni);
    if (!alindi)
        co_return;
    tablo()->setDataSource(durum->satirlar);
}
