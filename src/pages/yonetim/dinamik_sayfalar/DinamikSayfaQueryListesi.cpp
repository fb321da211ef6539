/*
 * Shows the stored queries of one dynamic page as rows that unfold for editing, saving and
 * deleting. A fetch fills sorgular and the comparison copy m_okunan; the row controls write into
 * sorgular by position, and a button sends that row, after which a successful answer starts a new
 * fetch. Fetches and kind changes emit degisti, on which the widget redraws the whole list, while
 * typed SQL is stored without a redraw.
 */
#include "DinamikSayfaQueryListesi.h"

#include "KavDeger.h"
#include "KwAppBar.h"
#include "KwIkon.h"
#include "KwInputField.h"
#include "KwKaydedilmemis.h"
#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"
#include "KwSelectBox.h"
#include "KwTiklanabilir.h"
#include "SayfaKayitlari.h"
#include "YonetimKayitSonucu.h"
#include "YonetimYardim.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace YonetimYardim;

DinamikSayfaQueryListesiState::DinamikSayfaQueryListesiState(QVariantMap sayfa, QObject *parent)
    : YonetimListeDurumu(parent)
    , m_sayfa(std::move(sayfa))
{
}

QString DinamikSayfaQueryListesiState::baslik() const
{
    return L("Query(") + metin(m_sayfa.value(L("PAGE_NAME"))) + L(")");
}

qint64 DinamikSayfaQueryListesiState::sayfaId() const
{
    return KavDeger::tamsayi(m_sayfa.value(L("ID")), -1);
}

QCoro::Task<void> DinamikSayfaQueryListesiState::dinamikSayfaQueryListesiGetir()
{
    QPointer<DinamikSayfaQueryListesiState> ben(this);
    // Taking the number also puts the list in its loading state. If fetch 2 starts before fetch 1
    // has answered, enYeni(1) is false and the older answer is dropped.
    const quint64 istek = istekBasla();
    const YonetimListeCevabi gelen = co_await m_back.dinamikSayfaQueryListesiGetir(sayfaId());
    if (!ben || !enYeni(istek))
        co_return;
    // A failed fetch leaves both lists empty, so no unsaved edit is reported after it. They are
    // set before istekBitti because that emits degisti.
    sorgular = gelen.satirlar.value_or(QList<QVariantMap>());
    m_okunan = sorgular;
    istekBitti(gelen, Static::getLangData(L("sorgu_listesi")));
}

bool DinamikSayfaQueryListesiState::kaydedilmemisVar() const
{
    const auto liste = [](const QList<QVariantMap> &l) {
        QVariantList v;
        for (const QVariantMap &m : l)
            v << m;
        return v;
    };
    return !kwAyniDeger(liste(sorgular), liste(m_okunan));
}

void DinamikSayfaQueryListesiState::turSec(int sira, const QVariant &tur)
{
    // Row controls keep the position they were drawn with and the redraw is queued, so one may
    // still hold a position the new list lacks: with two rows left, position 2 is ignored. An
    // empty kind leaves the former one in place.
    if (sira < 0 || sira >= sorgular.size() || KavDeger::bos(tur))
        return;
    sorgular[sira].insert(L("QUERY_TYPE"), tur);
    Q_EMIT degisti();
}

// No degisti here: a redraw on each keystroke would replace the field being typed in.
void DinamikSayfaQueryListesiState::sorguDegisti(int sira, const QString &sorgu)
{
    if (sira >= 0 && sira < sorgular.size())
        sorgular[sira].insert(L("QUERY"), sorgu);
}

QCoro::Task<void> DinamikSayfaQueryListesiState::dinamikSayfaQueryClick(int sira, QString buttonID)
{
    if (sira < 0 || sira >= sorgular.size())
        co_return;
    // The row is copied before the wait, since a fetch may replace sorgular meanwhile.
    const QVariantMap sorgu = sorgular.at(sira);
    QPointer<DinamikSayfaQueryListesiState> ben(this);
    IslemSonucu cevap;
    if (buttonID == L("btnDuzenle"))
        cevap = co_await m_back.dinamikSayfaQueryEkleGuncelle(sorgu);
    else if (buttonID == L("btnSil"))
        cevap = co_await m_back.dinamikSayfaSorguSil(KavDeger::tamsayi(sorgu.value(L("ID")), -1));
    else
        co_return;
    // bildir stands first so that the result is shown even if the state has gone; only the new
    // fetch needs ben. That fetch also renews m_okunan, so the stored text becomes the base of the
    // unsaved check.
    if (YonetimKayitSonucu::bildir(cevap, Static::getLangData(L("sorgu_listesi"))) && ben)
        co_await dinamikSayfaQueryListesiGetir();
}

DinamikSayfaQueryListesi::DinamikSayfaQueryListesi(QVariantMap sayfa, QWidget *parent)
    : QWidget(parent)
    , m_durum(new DinamikSayfaQueryListesiState(std::move(sayfa), this))
{
    setObjectName(L("dinamikSayfaQueryListesi"));
    auto *cerceve = new KwListeCercevesi(this, m_durum->baslik());
    QToolButton *ekle = cerceve->baslikCubugu()->ikonAksiyonu(KwIkon::glifKodu(L("add")), L("yeniSorgu"));
    connect(ekle, &QToolButton::clicked, this, [this] { dinamikSayfaQueryEkle(); });
    m_liste = cerceve->listeEkle(true);
    // Queued, because turSec emits degisti from inside a select box that the redraw removes; the
    // box's handler has returned before ciz runs.
    connect(
        m_durum, &DinamikSayfaQueryListesiState::degisti, this, &DinamikSayfaQueryListesi::ciz, Qt::QueuedConnection);
    kwKaydedilmemisSor(this, [this] { return m_durum->kaydedilmemisVar(); });
    // Draws the waiting text, as durum starts at Yukleniyor; the first fetch follows once the
    // event loop runs.
    ciz();
    QPointer<DinamikSayfaQueryListesiState> s(m_durum);
    QTimer::singleShot(0, this, [s] {
        if (s)
            s->dinamikSayfaQueryListesiGetir();
    });
}

QCoro::Task<void> DinamikSayfaQueryListesi::dinamikSayfaQueryEkle()
{
    // A new query shows at the next fetch.
    const QVariantMap a { { L("sayfaId"), m_durum->sayfaId() } };
    co_await SayfaKayitlari::modalAc(this, L("DinamikSayfaQueryEkleGuncellePage"), a);
}

void DinamikSayfaQueryListesi::ciz()
{
    QPointer<DinamikSayfaQueryListesi> ben(this);
    QPointer<DinamikSayfaQueryListesiState> s(m_durum);
    // False means listeDurumu has already put the waiting text or the failure bar into the emptied
    // list, and no rows are drawn.
    if (!YonetimKayitSonucu::listeDurumu(m_liste, *m_durum, [s] {
            if (s)
                s->dinamikSayfaQueryListesiGetir();
        }))
        return;
    const QVariantList turler = Static::staticListe().value(L("DINAMIK_QUERY_TURLERI"));
    for (int i = 0; i < m_durum->sorgular.size(); ++i) {
        const QVariantMap q = m_durum->sorgular.at(i);
        const qint64 id = KavDeger::tamsayi(q.value(L("ID")), -1);
        if (i > 0)
            KwListeCercevesi::ayracEkle(m_liste);
        auto *satir = new KwTiklanabilir;
        satir->setObjectName(L("sorgu_") + QString::number(i));
        auto *kolon = new QVBoxLayout(satir);
        auto *baslik = new KwTiklanabilir;
        baslik->setObjectName(L("sorguBasligi"));
        auto *yatay = new QHBoxLayout(baslik);
        auto *ikon = new QLabel;
        ikon->setPixmap(KwIkon::pixmap(KwIkon::glifKodu(L("query_stats")), Static::renkGetir(), 24));
        yatay->addWidget(ikon);
        auto *ad = KwListeParcalari::etiket(metin(q.value(L("QUERY_NAME"))));
        ad->setObjectName(L("QUERY_NAME"));
        ad->setTextFormat(Qt::PlainText);
        yatay->addWidget(ad, 1);
        kolon->addWidget(baslik);
        connect(baslik, &KwTiklanabilir::tiklandi, this, [ben, id] {
            if (!ben)
                return;
            // remove answers true when the row was open, which closes it; otherwise the ID is
            // added and the row opens. IDs rather than positions keep the same rows open after a
            // fetch that shifts them.
            if (!ben->m_acik.remove(id))
                ben->m_acik.insert(id);
            ben->ciz();
        });
        if (m_acik.contains(id)) {
            auto *tur = new KwSelectBox(
                dil("sorgu_turu"), turler, q.value(L("QUERY_TYPE")), L("ID"), L("NAME"), [s, i](QVariant v) {
                    if (s)
                        s->turSec(i, v);
                });
            tur->setObjectName(L("QUERY_TYPE"));
            kolon->addWidget(tur);
            KwInputField::Ayarlar a;
            // The value comes from sorgular, where sorguDegisti puts each change, so typed SQL
            // survives a redraw such as the one for opening another row.
            a.value = metin(q.value(L("QUERY")));
            a.labeltext = dil("sorgu");
            a.onChange = [s, i](QString t) {
                if (s)
                    s->sorguDegisti(i, t);
            };
            auto *alan = new KwInputField(a);
            alan->setObjectName(L("QUERY"));
            kolon->addWidget(alan);
            auto *dugmeler = new QHBoxLayout;
            dugmeler->addStretch(1);
            auto *kaydet = new QPushButton(dil("kaydet"));
            kaydet->setObjectName(L("btnDuzenle"));
            // Inside a QDialog, Enter can press an auto-default button; with this off, a key press
            // in a field does not save the row that way.
            kaydet->setAutoDefault(false);
            connect(kaydet, &QPushButton::clicked, this, [s, i] {
                if (s)
                    s->dinamikSayfaQueryClick(i, L("btnDuzenle"));
            });
            dugmeler->addWidget(kaydet);
            auto *sil = new QPushButton(dil("sil"));
            sil->setObjectName(L("btnSil"));
            sil->setAutoDefault(false);
            sil->setStyleSheet(L("color: #e53935;"));
            connect(sil, &QPushButton::clicked, this, [s, i] {
                if (s)
                    s->dinamikSayfaQueryClick(i, L("btnSil"));
            });
            dugmeler->addWidget(sil);
            kolon->addLayout(dugmeler);
            // A tap on the open row outside its header and controls saves it.
            connect(satir, &KwTiklanabilir::tiklandi, this, [s, i] {
                if (s)
                    s->dinamikSayfaQueryClick(i, L("btnDuzenle"));
            });
        }
        m_liste->addWidget(satir);
    }
    // The stretch takes the free height, so a few rows stay at the top.
    m_liste->addStretch(1);
}
