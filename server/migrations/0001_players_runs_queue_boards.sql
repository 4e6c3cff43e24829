-- Players, their runs, the verification queue and the boards' best entries.

CREATE TABLE players (
  id bigserial PRIMARY KEY,
  name text NOT NULL,
  -- SHA-256 of the token, as hex: the token itself is never stored.
  token_hash text NOT NULL,
  created_at timestamptz NOT NULL DEFAULT now()
);

CREATE TABLE runs (
  id bigserial PRIMARY KEY,
  player_id bigint NOT NULL REFERENCES players (id),
  log text NOT NULL,
  -- SHA-256 of the log's bytes: a log counts once, whoever sends it.
  log_hash text NOT NULL UNIQUE,
  mode text NOT NULL,
  daily integer,
  claimed_result text NOT NULL,
  claimed_stage integer NOT NULL,
  claimed_score integer NOT NULL,
  state text NOT NULL DEFAULT 'pending' CHECK (state IN ('pending', 'verified', 'rejected')),
  reason text,
  replayed_result text,
  replayed_stage integer,
  replayed_score integer,
  replay_seconds double precision,
  -- Verdicts written for the run: 1 once it is decided, never more.
  verdicts integer NOT NULL DEFAULT 0,
  -- Replays started for it (more than one when a worker died mid-replay).
  replays integer NOT NULL DEFAULT 0,
  submitted_at timestamptz NOT NULL DEFAULT now(),
  decided_at timestamptz
);
-- One daily attempt per player and date: the first submitted.
CREATE UNIQUE INDEX runs_one_daily ON runs (player_id, daily) WHERE daily IS NOT NULL;
CREATE INDEX runs_by_player ON runs (player_id);

CREATE TABLE verification_queue (
  run_id bigint PRIMARY KEY REFERENCES runs (id),
  leased_until timestamptz,
  leased_by text,
  attempts integer NOT NULL DEFAULT 0
);

-- The best verified run of each player on each board, kept as runs are verified.
CREATE TABLE board_entries (
  board text NOT NULL,
  player_id bigint NOT NULL REFERENCES players (id),
  run_id bigint NOT NULL REFERENCES runs (id),
  -- Ordered by rank_key, then tie_key, both descending, then the earlier run.
  rank_key bigint NOT NULL,
  tie_key bigint NOT NULL,
  score integer NOT NULL,
  stage integer NOT NULL,
  PRIMARY KEY (board, player_id)
);
CREATE INDEX board_entries_order ON board_entries (board, rank_key DESC, tie_key DESC, run_id);
