// The other side of the save file: .NET's own BinaryFormatter reads what Gemfall wrote and
// writes a profile for Gemfall to read. Compiled to Game.exe, so that its classes live in the
// library the save file names ("Game, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null").
//   mono Game.exe check-new FILE    a new player's profile
//   mono Game.exe check-won FILE    a new player after the wins MonoInterop.cmake records
//   mono Game.exe write FILE        writes the profile MonoInterop.cmake expects Gemfall to read
// Exit code 0 when every check holds; each failed check prints one line.
using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

[Serializable]
public class Level {
  public int id;
  public int star;
  public bool unlock;
  public int Score;
  public int HighScore;
}

[Serializable]
public class PlayerProfile {
  public List<Level> listLevelClassic = new List<Level>();
  public List<Level> listLevelAdventure = new List<Level>();
}

public static class ProfileInterop {
  static int failures = 0;

  static void Check(bool ok, string what) {
    if (!ok) {
      Console.WriteLine("FAILED: " + what);
      failures++;
    }
  }

  static PlayerProfile Read(string file, out byte[] bytes) {
    bytes = File.ReadAllBytes(file);
    using (var s = new MemoryStream(bytes)) return (PlayerProfile)new BinaryFormatter().Deserialize(s);
  }

  static byte[] Write(PlayerProfile p) {
    using (var s = new MemoryStream()) {
      new BinaryFormatter().Serialize(s, p);
      return s.ToArray();
    }
  }

  // Level `number` of `list` (from 1) holds exactly these values.
  static void Expect(List<Level> list, string mode, int number, bool unlock, int star, int score, int best) {
    Level l = list[number - 1];
    string at = mode + " level " + number;
    Check(l.id == number - 1, at + ": id " + l.id);
    Check(l.unlock == unlock, at + ": unlock " + l.unlock);
    Check(l.star == star, at + ": star " + l.star);
    Check(l.Score == score, at + ": Score " + l.Score);
    Check(l.HighScore == best, at + ": HighScore " + l.HighScore);
  }

  static void CheckProfile(string file, bool won) {
    byte[] bytes;
    PlayerProfile p = Read(file, out bytes);
    Check(p.listLevelClassic.Count == 80, "classic count " + p.listLevelClassic.Count);
    Check(p.listLevelAdventure.Count == 80, "adventure count " + p.listLevelAdventure.Count);
    if (failures > 0) return;
    for (int n = 1; n <= 80; n++) {
      if (won && n <= 3) continue;
      Expect(p.listLevelClassic, "classic", n, n == 1, 0, 0, 0);
      if (!(won && n == 80)) Expect(p.listLevelAdventure, "adventure", n, n == 1, 0, 0, 0);
    }
    if (won) {
      Expect(p.listLevelClassic, "classic", 1, true, 3, 1200, 1500);  // won twice: 1500, then 1200
      Expect(p.listLevelClassic, "classic", 2, true, 1, 300, 300);
      Expect(p.listLevelClassic, "classic", 3, true, 0, 0, 0);
      Expect(p.listLevelAdventure, "adventure", 80, false, 2, 999, 999);
    }
    // Gemfall writes what the BinaryFormatter writes for the same graph, to the byte.
    byte[] again = Write(p);
    bool same = again.Length == bytes.Length;
    for (int i = 0; same && i < bytes.Length; i++) same = again[i] == bytes[i];
    Check(same, "BinaryFormatter writes the graph differently (" + again.Length + " bytes against " + bytes.Length + ")");
  }

  static void WriteProfile(string file) {
    var p = new PlayerProfile();
    // An older save: 20 Classic levels with the last one won.
    for (int i = 0; i < 20; i++)
      p.listLevelClassic.Add(new Level { id = i, star = i % 3 + 1, unlock = true, Score = 100 * i, HighScore = 150 * i });
    // A list with a large spare capacity.
    p.listLevelAdventure = new List<Level>(100);
    p.listLevelAdventure.Add(new Level { id = 0, star = 3, unlock = true, Score = 2147483647, HighScore = 2147483647 });
    p.listLevelAdventure.Add(new Level { id = 1, star = 0, unlock = true, Score = 0, HighScore = 0 });
    p.listLevelAdventure.Add(new Level { id = 2, star = 0, unlock = false, Score = 0, HighScore = 0 });
    File.WriteAllBytes(file, Write(p));
  }

  public static int Main(string[] args) {
    if (args.Length != 2) {
      Console.WriteLine("usage: mono Game.exe check-new|check-won|write FILE");
      return 2;
    }
    try {
      if (args[0] == "check-new") CheckProfile(args[1], false);
      else if (args[0] == "check-won") CheckProfile(args[1], true);
      else if (args[0] == "write") WriteProfile(args[1]);
      else return 2;
    } catch (Exception e) {
      Console.WriteLine("FAILED: " + e.GetType().Name + ": " + e.Message);
      return 1;
    }
    return failures == 0 ? 0 : 1;
  }
}
