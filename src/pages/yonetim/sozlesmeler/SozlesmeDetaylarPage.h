#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

class KwAdvancedTable;

// The lines of one contract, without widgets.
class SozlesmeDetaylarPageState : public QObject
{
    Q_OBJECT
public:
    explicit SozlesmeDetaylarPageState(QVariantMap sozlesme, QObject *parent = nullptr);

    QCoro::Task<void> sozlesmeDetayListesiMetod();
    // The line editor in a modal page; however it closes, the lines are fetched again.
    QCoro::Task<void> sozlesmeDetayYonetimModal(std::optional<qint64> sozlesmeDetayId = std::nullopt);
    QCoro::Task<void> sil(QVariantMap row);

    // The contract's title and " detayları".
    QString baslik() const;
    static QString silmeSorusu(const QVariantMap &row);
    const QVariantMap &sozlesme() const { return m_sozlesme; }

    QPointer<QWidget> baglam;
    QList<QVariantMap> satirlar;
    bool yuklemeHatasi = false;
    QString hataNedeni;

Q_SIGNALS:
    void degisti();

private:
    QVariantMap m_sozlesme;
};

class SozlesmeDetaylarPage : public QWidget
{
    Q_OBJECT
public:
    explicit SozlesmeDetaylarPage(QVariantMap sozlesme, QWidget *parent = nullptr);

    SozlesmeDetaylarPageState *durum() const { return m_durum; }
    KwAdvancedTable *tablo() const { return m_tablo; }

private:
    SozlesmeDetaylarPageState *m_durum;
    KwAdvancedTable *m_tablo = nullptr;
};
