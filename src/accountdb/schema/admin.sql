-- The scheduled backup of the account book: the first row holds the settings that the back
-- office's backup timer follows. BackType 4 is every day, 8 every week; BackNum holds the
-- weekdays of a weekly backup as bits (Sunday 1, Monday 2, ... Saturday 64); used 0 stops it.
-- LastBackUp is the latest time slot a program has taken for its backup, so that of several
-- programs running on the book only one backs it up per slot.
CREATE TABLE XTBackUp (
    Id IDENTITY,
    PathFile VARCHAR(200) DEFAULT '',
    BackTime DATETIME,
    BackType SMALLINT DEFAULT 4,
    BackNum SMALLINT,
    used SMALLINT DEFAULT 1,
    LastBackUp DATETIME
);
