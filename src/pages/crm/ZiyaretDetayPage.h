#pragma once

#include "CrmBack.h"

#include <QObject>
#include <QVariantMap>
#include <QWidget>
#include <qcoro/qcorotask.h>

class QLabel;
class QVBoxLayout;
class KwAppBar;

// One visit and its activities; the editors it opens.
class ZiyaretDetayPageState : public QObject
{
    Q_OBJECT
public:
    explicit ZiyaretDetayPageState(QVariantMap ziyaret, QObject *parent = nullptr);

    // Reads the activities; an answer that is no list keeps the ones shown.
    QCoro::Task<void> ziyaretDetayGetir();
    // The visit editor on a copy: the visit shown takes the editor's record only once it was stored.
    QCoro::Task<void> ziyaretDuzenle(QWidget *context);
    QCoro::Task<void> aktiviteEkle(QWidget *context);
    QCoro::Task<void> aktiviteDuzenle(QVariantMap aktivite, QWidget *context);

    const QVariantMap &ziyaret() const { return m_ziyaret; }
    const QList<QVariantMap> &aktiviteler() const { return m_aktiviteler; }

    static QString ilgiliMetni(const QVariantMap &ziyaret);

Q_SIGNALS:
    void degisti();

private:
    QVariantMap m_ziyaret;
    QList<QVariantMap> m_aktiviteler;
    CrmBack m_crm;
    int m_okuma = 0;
};

class ZiyaretDetayPage : public QWidget
{
    Q_OBJECT
public:
    explicit ZiyaretDetayPage(QVariantMap ziyaret, QWidget *parent = nullptr);

    ZiyaretDetayPageState *durum() const { return m_durum; }

private:
    void ciz();

    ZiyaretDetayPageState *m_durum;
    KwAppBar *m_bar;
    QLabel *m_altBaslik;
    QVBoxLayout *m_icerik;
};
