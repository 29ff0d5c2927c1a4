#pragma once

#include "AlarmRecord.h"

#include <QDate>
#include <QString>

#include <functional>

class QIODevice;

// Raw records in and out: a file is the records one after another, nothing else. A trailing
// part of a record is ignored. Reading appends record by record, so a read that fails half-way
// keeps what came before it.
void ReadAlarms(QIODevice& device, std::vector<TAlarm>& alarms);
void WriteAlarms(QIODevice& device, const std::vector<TAlarm>& alarms);

// Loading, saving and deleting alarms. The alarm editor owns one and answers for its list.
class AlarmStore {
public:
    explicit AlarmStore(std::vector<TAlarm>& alarms = Alarms);

    // Replaces the alarms with those of "Alarms.cfg"; none when there is no such file.
    void Open();
    // Writes the alarms to "Alarms.cfg", each enabled as its list row is checked. Refuses with
    // "Error: A8DD8161", touching nothing, when the list and the alarms differ in number. With
    // no alarms file anywhere it makes one in the application-data folder. An alarms file that
    // could not be read at start is left untouched: nothing is written over it.
    void Save();
    // The alarms file that exists but could not be read at start; empty when there is none.
    QString UnreadFile() const { return fUnreadFile; }
    // Where MoveUnreadAside puts `file`: beside it, "Alarms.cfg.damaged-2026-12-13", or with
    // "-2", "-3", ... after it when that name is taken.
    static QString AsideName(const QString& file, const QDate& today);
    // Moves the unread file aside so that saves write the alarms that were read from then on;
    // the new name. Throws, leaving the file where it was, when it cannot be moved.
    QString MoveUnreadAside(const QDate& today);
    // Removes one alarm; the others keep their order. An index out of range changes nothing.
    void DeleteAlarm(int ItemIdx);

    // The editor's side: its row count, each row's check box, and rebuilding its list. Until the
    // editor exists the list is the alarms themselves.
    std::function<int()> RowCount;
    std::function<bool(int row)> RowChecked;
    std::function<void()> RebuildList = [] {
    };

    // Where the alarms are read from and written to.
    static QString FilePath();

private:
    std::vector<TAlarm>& fAlarms;
    QString fUnreadFile; // an alarms file that exists but could not be read
    QString fMovedAside; // where that file was before it was moved aside
};
