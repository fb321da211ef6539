#pragma once

#include "KwCell.h"
#include "KwListeCercevesi.h"
#include "RaporlarBack.h"

#include <QDebug>
#include <QList>
#include <QVariantMap>
#include <optional>
#include <qcoro/qcorotask.h>

class KwAdvancedTable;
class KwSearchBar;
class QToolButton;
class QVBoxLayout;

// The frame every report screen is drawn in: the title bar, a search bar, the report grid
// (empty export titles, hidden columns not remembered) and the filter drawer whose check
// closes it and runs the report again. The page keeps its filter and its query.
class RaporCercevesi
{
public:
    RaporCercevesi(QWidget *sayfa, const QString &baslik, KwCells sutunlar);

    KwListeCercevesi *cerceve() const { return m_cerceve; }
    KwAdvancedTable *tablo() const { return m_tablo; }

    // Enter runs `gonder` with the typed text.
    KwSearchBar *aramaEkle(std::function<void(QString)> gonder);
    // The drawer, opened by a title-bar button; returns the layout for the page's fields.
    QVBoxLayout *cekmeceEkle(std::function<void()> tamam, const QString &baslik = {});
    QToolButton *filtreButonu() const { return m_filtre; }

    // Puts widgets between the search bar and the grid.
    void ustEkle(QWidget *w);

    // After each run: a failed one puts the error bar (its "Tekrar Dene" runs `tekrar`, and
    // `neden`, the service's text, under its head) over the rows and totals kept from the run
    // before and writes it into the error log; a good one takes the bar away.
    void yuklemeSonucu(bool oldu, std::function<void()> tekrar, const QString &neden = {});

private:
    QString m_baslik;
    KwListeCercevesi *m_cerceve;
    KwAdvancedTable *m_tablo;
    QWidget *m_hataYeri;
    QWidget *m_bosluk;
    QToolButton *m_filtre = nullptr;
};

// The rows of one run of a report; nothing when the call failed (the screen keeps its rows).
// `neden`, when given, gets the service's text of a failed run (empty when it sent none).
template <typename T>
QCoro::Task<std::optional<T>> raporCalistir(QCoro::Task<T> sorgu, QString *neden = nullptr)
{
    if (neden)
        neden->clear();
    try {
        co_return co_await std::move(sorgu);
    } catch (const RaporCevapHatasi &e) {
        qWarning() << "Rapor alınamadı:" << e.what() << e.servisMetni;
        if (neden)
            *neden = e.servisMetni;
    } catch (const std::exception &e) {
        qWarning() << "Rapor alınamadı:" << e.what();
    }
    co_return std::nullopt;
}
